#pragma once
// The image assistant's tag: <img src="..." height=".." width=".." border=.. alt="..">.
#include <QSize>
#include <QString>
#include <optional>

namespace assistants {

struct ImageOptions {
    QString source;                // the picture's path or URL, as chosen
    bool normalSized = true;       // the picture's own size, else the typed size
    std::optional<QSize> measured; // the picture's size; none when no picture could be measured
    QString heightText;
    QString widthText;
    bool percent = false;
    bool borderThick = false;
    QString borderText;
    QString altText;
};

QString image_text(const ImageOptions& o);

// The caption of the "Normal Sized" option, with the measured size when there is one.
QString NormalSizedCaption(const std::optional<QSize>& measured);

} // namespace assistants
