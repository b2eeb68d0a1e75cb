#include "pixel_picture_files.h"

#include "datagen_error.h"
#include "drawings.h"
#include "platform/units.h"
#include "shell/pixel_pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>

namespace pixel_picture_files {

namespace {

constexpr int kCellPitch = 24;    // cells lie 24 pixels apart
constexpr int kStripBreadth = 25; // a horizontal strip's height: one frame
constexpr int kColumnWidth = 27;  // a vertical strip's width: one frame and two free columns

bool isDrawing(const QString& ref) {
    return ref.startsWith(QLatin1String("draw:"));
}
bool isTango(const QString& ref) {
    return ref.startsWith(QLatin1String("tango:"));
}
// Returns everything after the first colon; a reference without a colon comes back whole, because
// indexOf gives -1 and mid(0) keeps the whole string.
QString nameOf(const QString& ref) {
    return ref.mid(ref.indexOf(u':') + 1);
}

void checkCell(const QString& file, const CellSource& cell, bool strip) {
    const QString& pic = cell.picture;
    if (strip) {
        if (isDrawing(pic)) {
            if (!drawings::IconNames().contains(nameOf(pic)))
                throw DatagenError(file, cell.line, QStringLiteral("no drawing is called \"%1\"").arg(nameOf(pic)));
        } else if (isTango(pic)) {
            // For example, actions/go-next passes, with folder actions and icon go-next, while
            // capitals or a missing folder fail.
            static const QRegularExpression iconName(QStringLiteral("^[a-z]+/[a-z0-9_.-]+$"));
            if (!iconName.match(nameOf(pic)).hasMatch())
                throw DatagenError(file, cell.line,
                                   QStringLiteral("\"%1\" is no icon name of the form folder/name").arg(nameOf(pic)));
            // Every theme icon names its stand-in, so that a machine without the theme still builds.
            if (!isDrawing(cell.fallback) || !drawings::IconNames().contains(nameOf(cell.fallback)))
                throw DatagenError(file, cell.line,
                                   QStringLiteral("the Tango icon %1 needs a drawing to stand in for it").arg(pic));
        } else {
            throw DatagenError(file, cell.line, QStringLiteral("a cell is tango:<folder>/<icon> or draw:<name>"));
        }
        if (!cell.fallback.isEmpty() && !isTango(pic))
            throw DatagenError(file, cell.line, QStringLiteral("only a Tango icon takes a stand-in drawing"));
    } else if (!isDrawing(pic) || !drawings::PictureNames().contains(nameOf(pic))) {
        // The message lists every allowed picture, each prefixed with draw:.
        throw DatagenError(file, cell.line,
                           QStringLiteral("a picture is one of draw:%1").arg(drawings::PictureNames().join(", draw:")));
    }
}

void checkPicture(const QString& file, const PictureSource& pic) {
    const bool strip = pic.kind != PictureSource::Kind::Picture;
    if (strip) {
        // along is the strip's length in the direction its cells follow each other; across is its
        // thickness.
        const int along = pic.kind == PictureSource::Kind::Horizontal ? pic.width : pic.height;
        const int across = pic.kind == PictureSource::Kind::Horizontal ? pic.height : pic.width;
        const int wantAcross = pic.kind == PictureSource::Kind::Horizontal ? kStripBreadth : kColumnWidth;
        // For example, a horizontal strip of 3 cells must be 74 by 25, since 74 - 2 = 72 = 3 × 24;
        // the shortest allowed length is 26, for one cell.
        if (across != wantAcross || along < kCellPitch + 2 || (along - 2) % kCellPitch != 0)
            throw DatagenError(file, pic.line,
                               QStringLiteral("a %1 strip of n cells is %2 pixels across and 24n + 2 along")
                                   .arg(pic.kind == PictureSource::Kind::Horizontal ? "horizontal" : "vertical")
                                   .arg(wantAcross));
        // The table must list exactly as many cells as the size holds, so that Render finds a cell
        // for each frame.
        const int cells = (along - 2) / kCellPitch;
        if (pic.cells.size() != cells)
            throw DatagenError(file, pic.line,
                               QStringLiteral("%1 has %2 cells, the table lists %3")
                                   .arg(pic.fileName)
                                   .arg(cells)
                                   .arg(pic.cells.size()));
    } else if (pic.cells.size() != 1) {
        throw DatagenError(file, pic.line, QStringLiteral("a picture has exactly one line naming its drawing"));
    }
    // Cells are checked only after the geometry, so a size error is reported before any cell
    // error.
    for (const CellSource& c : pic.cells)
        checkCell(file, c, strip);
}

QImage tangoIcon(const QString& root, const QString& name) {
    const QString path = QDir(root).filePath(QStringLiteral("22x22/%1.png").arg(name));
    QImage icon;
    if (!QFileInfo::exists(path) || !icon.load(path)) return {};
    icon = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Only an icon whose size differs from kIconSize is rescaled, and the rescale keeps the aspect
    // ratio.
    if (icon.size() != QSize(drawings::kIconSize, drawings::kIconSize))
        icon = icon.scaled(drawings::kIconSize, drawings::kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return icon;
}

} // namespace

QList<PictureSource> ReadTable(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DatagenError(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
    const QString file = QFileInfo(path).fileName();
    // Matches a section head such as [File0003.dat] picButtons horizontal 74x25; the captures give
    // the file name, picture box, kind, width and height.
    static const QRegularExpression head(
        QStringLiteral("^\\[(File\\d{4}\\.dat)\\]\\s+(\\w+)\\s+(horizontal|vertical|picture)\\s+(\\d+)x(\\d+)$"));
    static const QRegularExpression cellLine(QStringLiteral("^(\\d+)\\s*\\|([^|]*)\\|([^|]*)(?:\\|([^|]*))?$"));

    QList<PictureSource> table;
    int lineNo = 0;
    while (!f.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        // Blank and # lines are skipped but still counted, so error messages give the real line
        // number.
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            const auto m = head.match(line);
            if (!m.hasMatch())
                throw DatagenError(file, lineNo,
                                   QStringLiteral("expected [FileNNNN.dat] <picture box> horizontal|vertical|picture "
                                                  "<width>x<height>"));
            PictureSource pic;
            pic.line = lineNo;
            pic.fileName = m.captured(1);
            pic.pictureBox = m.captured(2);
            const QString kind = m.captured(3);
            pic.kind = kind == QLatin1String("horizontal") ? PictureSource::Kind::Horizontal
                       : kind == QLatin1String("vertical") ? PictureSource::Kind::Vertical
                                                           : PictureSource::Kind::Picture;
            pic.width = m.captured(4).toInt();
            pic.height = m.captured(5).toInt();
            // Checked while reading, because Render allocates an image of exactly this size.
            if (pic.width < 1 || pic.height < 1 || pic.width > 2000 || pic.height > 2000)
                throw DatagenError(file, lineNo, QStringLiteral("a picture is 1 to 2000 pixels each way"));
            // File names must be unique across the whole table, found by a linear search over the
            // sections read so far.
            for (const PictureSource& other : table)
                if (other.fileName == pic.fileName)
                    throw DatagenError(file, lineNo, QStringLiteral("%1 is listed twice").arg(pic.fileName));
            table.append(pic);
            continue;
        }
        if (table.isEmpty()) throw DatagenError(file, lineNo, QStringLiteral("a line before the first [FileNNNN.dat]"));
        // A cell line always belongs to the most recent section head.
        PictureSource& pic = table.last();
        CellSource cell;
        cell.line = lineNo;
        // A plain picture's line is taken whole as its drawing reference, with no number or
        // tooltip.
        if (pic.kind == PictureSource::Kind::Picture) {
            cell.picture = line;
        } else {
            const auto m = cellLine.match(line);
            if (!m.hasMatch())
                throw DatagenError(file, lineNo,
                                   QStringLiteral("expected <cell> | <tooltip> | <picture> [| <stand-in>]"));
            // Cells must be numbered 1, 2, 3 and so on in order; a gap or a repeat stops the read
            // at that line.
            if (m.captured(1).toInt() != pic.cells.size() + 1)
                throw DatagenError(file, lineNo, QStringLiteral("cell %1 comes next").arg(pic.cells.size() + 1));
            cell.tooltip = m.captured(2).trimmed();
            cell.picture = m.captured(3).trimmed();
            cell.fallback = m.captured(4).trimmed();
        }
        pic.cells.append(cell);
    }
    // Validation waits until the whole table is read, since a section's cell count is known only
    // at its end.
    for (const PictureSource& pic : table)
        checkPicture(file, pic);
    return table;
}

// Starts from the background, so that any area no icon covers yields no points in PointsOf.
QImage Render(const PictureSource& source, const QString& tangoRoot, QStringList* notes) {
    QImage image(source.width, source.height, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter p(&image);
    // A picture is one drawing filling the whole image, while a strip places one 23-pixel square
    // per cell.
    if (source.kind == PictureSource::Kind::Picture) {
        p.drawImage(0, 0, drawings::Picture(nameOf(source.cells.first().picture), source.width, source.height));
        return image;
    }
    for (int i = 0; i < source.cells.size(); ++i) {
        const CellSource& cell = source.cells[i];
        QImage icon;
        if (isTango(cell.picture)) {
            icon = tangoIcon(tangoRoot, nameOf(cell.picture));
            if (icon.isNull()) {
                if (notes)
                    notes->append(QStringLiteral("%1 cell %2: no Tango icon %3, drawn as %4")
                                      .arg(source.fileName)
                                      .arg(i + 1)
                                      .arg(nameOf(cell.picture), nameOf(cell.fallback)));
                icon = drawings::Icon(nameOf(cell.fallback));
            }
        } else {
            icon = drawings::Icon(nameOf(cell.picture));
        }
        // Cell i's frame starts one pixel past 24i; the picture goes inside it, clear of the outline.
        const int t = kCellPitch * i + 1;
        // For example, horizontal cell 2 gives t = 49 and an inside square at (50, 1), 23 by 23; a
        // vertical strip uses the same offset down its length instead.
        const QRect inside =
            source.kind == PictureSource::Kind::Horizontal ? QRect(t + 1, 1, 23, 23) : QRect(1, t + 1, 23, 23);
        // The clip keeps a larger or off-size icon from spilling onto the frame or the next cell.
        p.setClipRect(inside);
        p.drawImage(inside.topLeft(), icon);
    }
    return image;
}

QByteArray PointsOf(const QImage& image) {
    // Converted to RGB32 so that each scan line can be read as one QRgb per pixel.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    const QRgb back = kBackground.rgb();
    QByteArray out;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Only red, green and blue are compared, so a pixel that matches the background in
            // those three gives no record.
            if ((row[x] & 0xFFFFFF) == (back & 0xFFFFFF)) continue;
            PointRecord r;
            r.X = x;
            r.Y = y;
            r.Color = units::ToRgbLong(QColor::fromRgb(row[x]));
            out += r.encode();
        }
    }
    // The painter never reads the last record: it names a point outside every picture in black.
    out += PointRecord{-1, -1, 0}.encode();
    return out;
}

} // namespace pixel_picture_files
