#pragma once
// The size a picture file declares, as Qt's reader finds it in the header without decoding the picture.
#include <QImageReader>
#include <QSize>

namespace picture_header {

// The size as stored, its sides as magnitudes: a bitmap stored top-down declares a negative height.
// Invalid when the reader cannot tell it or a side is zero.
QSize StoredSize(QImageReader& reader);

// The stored size as the picture is shown: its sides swapped when its Exif orientation (5 to 8) turns it
// on its side.
QSize ShownSize(QImageReader& reader);

} // namespace picture_header
