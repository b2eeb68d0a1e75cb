#include "assistants/image_text.h"

#include "assistants/attribute_value.h"
#include "assistants/number_text.h"

#include <algorithm>

namespace assistants {

namespace {

QString Dimensions(const QString& height, const QString& width) {
    return QStringLiteral(" height=\"%1\" width=\"%2\"").arg(height, width);
}

} // namespace

QString image_text(const ImageOptions& o) {
    // A quote would end the src value early; in a path or URL it is written in its escaped form. An
    // `&` or `<` in the name becomes a reference, which the browser reads back as the character.
    QString source = o.source.trimmed();
    source.replace(u'"', QStringLiteral("%22"));
    QString tag = QStringLiteral("<img src=\"") + QuotedAttributeText(source) + u'"';
    if (o.normalSized) {
        if (o.measured) tag += Dimensions(QString::number(o.measured->height()), QString::number(o.measured->width()));
    } else {
        const QString unit = o.percent ? QStringLiteral("%") : QString();
        tag += Dimensions(QString::number(WholeNumberOrZero(o.heightText)) + unit,
                          QString::number(WholeNumberOrZero(o.widthText)) + unit);
    }
    if (!o.borderThick) {
        tag += QStringLiteral(" border=0");
    } else if (const QString thick = o.borderText.trimmed(); !thick.isEmpty()) {
        // A plain number stands bare; anything else is quoted, so that a blank or a quote in it cannot
        // break the tag.
        const bool digits = std::all_of(thick.cbegin(), thick.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        tag += digits ? QStringLiteral(" border=") + thick
                      : QStringLiteral(" border=\"%1\"").arg(QuotedAttributeText(thick));
    }
    if (const QString alt = o.altText.trimmed(); !alt.isEmpty())
        tag += QStringLiteral(" alt=\"%1\"").arg(QuotedAttributeText(alt));
    return tag + u'>';
}

QString NormalSizedCaption(const std::optional<QSize>& measured) {
    if (!measured) return QStringLiteral("Normal Sized");
    return QStringLiteral("Normal Sized  (Height: %1 Width: %2)").arg(measured->height()).arg(measured->width());
}

} // namespace assistants
