/*
 * Takes a picture's size from the reader's header: StoredSize gives the sides as magnitudes, and
 * ShownSize builds on it, swapping the sides on a quarter turn.
 */
#include "platform/picture_header.h"

#include <climits>
#include <cstdlib>

namespace picture_header {

QSize StoredSize(QImageReader& reader) {
    const QSize s = reader.size();
    // std::abs cannot negate INT_MIN, so such a side is refused first.
    if (s.width() == INT_MIN || s.height() == INT_MIN || s.width() == 0 || s.height() == 0) return {};
    return QSize(std::abs(s.width()), std::abs(s.height()));
}

QSize ShownSize(QImageReader& reader) {
    const QSize stored = StoredSize(reader);
    if (stored.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        return stored.transposed();
    return stored;
}

} // namespace picture_header
