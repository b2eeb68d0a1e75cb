#include "shell/pixel_pictures.h"

#include "platform/folders.h"
#include "platform/picture_box.h"
#include "platform/record_file.h"
#include "platform/units.h"
#include "platform/vb_math.h"

#include <QFileInfo>
#include <algorithm>

PointRecord PointRec;

QByteArray PointRecord::encode() const {
    RecordWriter w(kLength);
    w.int32(0, X);
    w.int32(4, Y);
    w.int32(8, Color);
    return w.bytes();
}

PointRecord PointRecord::decode(const QByteArray& bytes) {
    const RecordReader r(bytes);
    return PointRecord{r.int32(0), r.int32(4), r.int32(8)};
}

namespace pixel_pictures {

qint64 MaxPixelFileBytes(const PictureBox& target) {
    // One record per point of the picture, and the last record that is never painted; twice that leaves
    // room for a file that names some points twice. Anything longer holds no picture of this box.
    const qint64 points = std::max<qint64>(1, qint64(std::max(target.ScaleWidth(), target.width())) *
                                                  std::max(target.ScaleHeight(), target.height()));
    return (2 * points + 1) * PointRecord::kLength;
}

bool PaintPixelFile(const QString& fileName, PictureBox& target, const std::function<void()>& betweenPoints,
                    QString* refusal) {
    const QString path = folders::Join(folders::ProgramFolder(), fileName);
    RecordFile f(path, PointRecord::kLength);
    // A missing file paints nothing and says nothing; one that is there but no regular file, or far
    // longer than the picture can need (a damaged file would hold the first window for minutes), is
    // refused unread.
    if (!f.open(RecordFile::Mode::Read)) {
        if (QFileInfo::exists(path) && refusal) *refusal = f.errorString();
        return false;
    }
    if (const qint64 most = MaxPixelFileBytes(target); f.length() > most) {
        if (refusal)
            *refusal = QStringLiteral("%1: the file is far larger than its picture can need (%2 bytes; at most %3 "
                                      "are expected).")
                           .arg(path, QString::number(f.length()), QString::number(most));
        return false;
    }
    const qint64 count = vb::CLng(static_cast<double>(f.length()) / PointRecord::kLength - 1);
    // Records are read a run at a time: one seek and one read for thousands of points, not one each.
    constexpr qint64 kRun = 8192;
    const qint64 stored = f.count();
    QByteArray run;
    for (qint64 first = 1; first <= count; first += kRun) {
        const qint64 n = std::min({kRun, count - first + 1, stored - first + 1});
        if (n < 1 || !f.readRun(first, n, run)) break;
        for (qsizetype at = 0; at + PointRecord::kLength <= run.size(); at += PointRecord::kLength) {
            PointRec = PointRecord::decode(QByteArray::fromRawData(run.constData() + at, PointRecord::kLength));
            target.PSet(PointRec.X, PointRec.Y, units::FromRgbLong(PointRec.Color));
            if (betweenPoints) betweenPoints();
        }
    }
    return true;
}

} // namespace pixel_pictures
