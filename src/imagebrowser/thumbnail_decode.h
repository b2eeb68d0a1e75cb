#pragma once
// Reading one picture for the grid or the preview, safely: scaled while it is decoded (a large photo
// is never held at full size) and under a memory limit, so a huge or damaged file fails instead of
// freezing the browser or exhausting memory.
#include <QImage>
#include <QSize>
#include <QString>

namespace thumbnail_decode {

// The most memory one decode may take, in megabytes.
constexpr int kAllocationLimitMB = 128;

// Whether the browser treats the file as a picture: its ending is one that the installed image
// readers take (bmp, gif, jpg, jpeg, png, ico, ...), or its last three characters are one of the
// classic picture endings (a name ending in .jpeg matches through "PEG").
bool IsPictureType(const QString& fileName);

// The picture's size in pixels from its header; invalid when it cannot be read.
QSize PictureSize(const QString& path);

struct Thumbnail {
    QImage image;   // null when unreadable
    QSize original; // the picture's own size in pixels
};
// The picture scaled into a grid cell of cellWidth x cellHeight twips by the grid's scale rule.
Thumbnail DecodeForCell(const QString& path, int cellWidth, int cellHeight);
// The picture read at the given size (any size; a small picture is enlarged).
QImage DecodeAt(const QString& path, const QSize& size);
// The picture at its own size, or, when that would pass maxPixels, scaled down to stay under it.
QImage DecodeWhole(const QString& path, qint64 maxPixels);

// The small picture that cameras and phones store in a JPEG's Exif block, when there is one; null
// otherwise. Only the file's first 64 kilobytes or so are read.
QImage EmbeddedThumbnail(const QString& path);

// The size to ask the JPEG reader for when a picture of own pixels is wanted at target: one that libjpeg
// reaches while decoding by 1/8, 1/4 or 1/2 (its fast reductions) and that is at least target, or own.
QSize JpegReadSize(const QSize& own, const QSize& target);

// The pixel size of a picture of pictureSize in a cell, by the grid's scale rule (at least 1 x 1).
QSize CellPixelSize(const QSize& pictureSize, int cellWidth, int cellHeight);

} // namespace thumbnail_decode
