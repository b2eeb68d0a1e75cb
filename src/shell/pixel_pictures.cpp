#include "shell/pixel_pictures.h"

#include "platform/folders.h"
#include "platform/picture_box.h"
#include "platform/record_file.h"
#include "platform/units.h"
#include "platform/vb_math.h"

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

void PaintPixelFile(const QString& fileName, PictureBox& target, const std::function<void()>& betweenPoints) {
    RecordFile f(folders::Join(folders::ProgramFolder(), fileName), PointRecord::kLength);
    if (!f.open(RecordFile::Mode::Read)) return;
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
}

} // namespace pixel_pictures
