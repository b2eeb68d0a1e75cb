#pragma once
// The line-number column shows "n:" lines for a run of numbers. When the text scrolls by fewer lines than
// the column holds, the numbers it shows and the ones it must show overlap: only the lines outside that
// overlap need to go and come, and the lines that stay keep their layout, so the column repaints at once.
#include <QString>
#include <optional>

namespace line_number_shift {

// The numbers first + 1 .. first + count.
struct Run {
    int first = 0;
    int count = 0;
};

// What turns the column's lines for `from` into those for `to`: lines taken off the top and off the
// bottom, then text put in at the top and at the end. Empty when the two runs share no number (the whole
// text is then replaced).
struct Shift {
    int removeTop = 0;
    int removeBottom = 0;
    QString insertTop;
    QString insertBottom;
};
std::optional<Shift> ShiftBetween(Run from, Run to);

// "n:" and a line feed for each number of the run.
QString Numbers(Run run);

} // namespace line_number_shift
