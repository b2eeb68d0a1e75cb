#pragma once
// Pictures stored as runs of points: the pixel files File0001.dat ... painted point by point.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class PictureBox;

struct PointRecord {
    static constexpr int kLength = 12;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Color = 0; // red in the low byte
    QByteArray encode() const;
    static PointRecord decode(const QByteArray& bytes);
};

// The shared buffer each record is read into before it is painted.
extern PointRecord PointRec;

namespace pixel_pictures {

// Paints records 1 .. count - 1 of the program folder's file into the picture box (the last record
// is never painted). betweenPoints runs after every point when given. A missing file paints nothing
// (false). A file that is there but cannot be read, is no regular file (a FIFO would block the load) or
// is far longer than MaxPixelFileBytes is not read either: false, and refusal says why.
bool PaintPixelFile(const QString& fileName, PictureBox& target, const std::function<void()>& betweenPoints = {},
                    QString* refusal = nullptr);

// The longest pixel file that can hold a picture of the box.
qint64 MaxPixelFileBytes(const PictureBox& target);

} // namespace pixel_pictures
