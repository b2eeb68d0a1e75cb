#pragma once
// The pixel files (File0001.dat ...): pictures from the readable table in data/, rendered over the
// strips' background and stored as runs of points.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace pixel_picture_files {

// The background the points are painted on: the 3-D light of the application's palette.
inline const QColor kBackground(239, 239, 239);

struct CellSource {
    int line = 0;
    QString tooltip;
    QString picture;  // "tango:<folder>/<icon>" or "draw:<name>"
    QString fallback; // "draw:<name>" for a theme icon, else empty
};

struct PictureSource {
    int line = 0;
    QString fileName;   // File0001.dat
    QString pictureBox; // picButtons
    enum class Kind { Horizontal, Vertical, Picture } kind = Kind::Picture;
    int width = 0;
    int height = 0;
    QList<CellSource> cells; // a picture holds one, without tooltip
};

// Reads the table; throws DatagenError naming the line of any fault.
QList<PictureSource> ReadTable(const QString& path);

// Renders one picture as it will look on its picture box. Icons come from the Tango theme under
// tangoRoot, or from our drawing when the theme lacks them (each such case is noted in *notes).
QImage Render(const PictureSource& source, const QString& tangoRoot, QStringList* notes);

// The points of the image that differ from the background, row by row, then one record that is
// never painted.
QByteArray PointsOf(const QImage& image);

} // namespace pixel_picture_files
