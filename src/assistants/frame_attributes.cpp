#include "assistants/frame_attributes.h"

#include "platform/vb_math.h"

#include <cmath>
#include <limits>

std::vector<FrameAttributeRecord> FrameAttributes;

namespace frame_attributes {

std::optional<int16_t> MarginValue(const QString& text) {
    QString t = text;
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    const double rounded = vb::RoundHalfEven(vb::Val(t));
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int16_t>::min() ||
        rounded > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(rounded);
}

} // namespace frame_attributes
