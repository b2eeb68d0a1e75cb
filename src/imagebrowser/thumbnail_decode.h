#pragma once
// Reading one picture for the grid or the preview, safely: regular files only (a FIFO never blocks),
// scaled while it is decoded where the reader can (a large photo, an 8-bit PNG is never held at full
// size), otherwise read whole and scaled without copies Qt would make on the way, turned upright as its
// Exif orientation says, at 8 bits a channel whatever the file holds, and with the most the read holds at
// once reckoned from the file's header before any decoding, so a huge or damaged file fails at once
// instead of freezing the browser or exhausting memory. Reads on several threads at once share one memory
// budget (decode_budget.h), in which the preview's and "Show Image"'s reads go before the grid's.
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace thumbnail_decode {

// The largest picture that is read, in pixels: a larger one is unreadable ("not read...").
constexpr qint64 kMaxPixels = 100'000'000;
// The most memory that all decodes running at once may take together, in megabytes; one decode may take
// all of it (a 100-MP picture read 16 bits a channel takes 800 MB). With what the program holds besides,
// it stays under 1.5 GB.
constexpr int kSharedBudgetMB = 1024;

// Whether the browser treats the file as a picture: its ending is one that the installed image
// readers take (bmp, gif, jpg, jpeg, png, ico, ...), or its last three characters are one of the
// classic picture endings (a name ending in .jpeg matches through "PEG").
bool IsPictureType(const QString& fileName);

// The picture's size in pixels as it is shown (upright), from its header; invalid when it cannot be
// read or its decoding would pass the memory limit.
QSize PictureSize(const QString& path);

struct Thumbnail {
    QImage image;   // null when unreadable
    QSize original; // the picture's own size in pixels
};
// The picture scaled into a grid cell of cellWidth x cellHeight twips by the grid's scale rule.
Thumbnail DecodeForCell(const QString& path, int cellWidth, int cellHeight);
// The picture read at the given size (any size; a small picture is enlarged).
QImage DecodeAt(const QString& path, const QSize& size);
// The picture read at the size that targetFor gives for its size as shown (upright), with the file opened
// and its header read once. targetFor is asked only when PictureSize would give a valid, non-empty size;
// null when it is not asked, gives an empty size, or the read fails or would pass the memory limit.
QImage DecodeFitted(const QString& path, const std::function<QSize(const QSize& shown)>& targetFor);
// The picture at its own size, or, when that would pass maxPixels or the memory limit, reduced as
// little as both allow (proportions kept).
QImage DecodeWhole(const QString& path, qint64 maxPixels);

// What a JPEG's header says about the memory its decoding takes.
struct JpegHeader {
    bool valid = false;
    QSize size;                  // as stored
    bool multiScan = false;      // progressive, or components in separate scans
    qint64 coefficientBytes = 0; // the whole-picture coefficient buffer a multi-scan file needs
};
// Reads the markers up to the first scan; the device's position is left as it was.
JpegHeader ReadJpegHeader(QIODevice& device);

// Whether every chunk of a PNG lies within the file (a chunk that claims more than the file holds makes
// the reader work for seconds before it fails).
bool PngChunksFit(QIODevice& device);

// The small picture that cameras and phones store in a JPEG's Exif block, when there is one; null
// otherwise. Only the file's first 64 kilobytes or so are read, and the small picture is read under
// the same limits as any picture.
QImage EmbeddedThumbnail(const QString& path);

// The size to ask the JPEG reader for when a picture of own pixels is wanted at target: one that libjpeg
// reaches while decoding by 1/8, 1/4 or 1/2 (its fast reductions) and that is at least target, or own.
QSize JpegReadSize(const QSize& own, const QSize& target);

// The pixel size of a picture of pictureSize in a cell, by the grid's scale rule (at least 1 x 1).
QSize CellPixelSize(const QSize& pictureSize, int cellWidth, int cellHeight);

} // namespace thumbnail_decode
