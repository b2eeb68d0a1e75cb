/*
 * Builds the column's "n:" lines for a run, and the top and bottom trims and inserts that turn one
 * run's lines into another's.
 */
#include "editor/line_number_shift.h"

#include <algorithm>

namespace line_number_shift {

QString Numbers(Run run) {
    QString out;
    // A count of zero or less gives an empty string.
    out.reserve(std::max(0, run.count) * 7);
    for (int n = run.first + 1; n <= run.first + run.count; ++n) {
        out += QString::number(n);
        out += u':';
        out += u'\n';
    }
    return out;
}

std::optional<Shift> ShiftBetween(Run from, Run to) {
    const int keepFrom = std::max(from.first, to.first);                       // last number before the overlap
    const int keepTo = std::min(from.first + from.count, to.first + to.count); // last number of the overlap
    // Example: from {10,5} (11..15) to {12,5} (13..17) gives keepFrom 12 and keepTo 15, so 2 lines
    // go off the top, none off the bottom, nothing goes in at the top and "16:\n17:\n" goes in at
    // the end.
    if (keepTo <= keepFrom) return std::nullopt;
    Shift s;
    s.removeTop = keepFrom - from.first;
    s.removeBottom = from.first + from.count - keepTo;
    s.insertTop = Numbers({to.first, keepFrom - to.first});
    s.insertBottom = Numbers({keepTo, to.first + to.count - keepTo});
    return s;
}

} // namespace line_number_shift
