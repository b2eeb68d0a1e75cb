#include "assistants/frame_attributes.h"

#include "platform/vb_math.h"

#include <cmath>
#include <limits>

std::vector<FrameAttributeRecord> FrameAttributes;

namespace frame_attributes {

std::optional<int16_t> MarginValue(const QString& text) {
    // Val passes over leading blanks and stops at the first blank after the number.
    const double rounded = vb::RoundHalfEven(vb::Val(text));
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(rounded);
}

} // namespace frame_attributes
