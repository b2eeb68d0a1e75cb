#pragma once
// The screen's font list as the font database reports it. Tests put a report of their own in its
// place, so that names this machine lacks (a family installed by two foundries) can be shown.
#include <QStringList>
#include <optional>

// The families in the font database's order and spelling, foundry suffixes included.
QStringList ReportedFontFamilies();

namespace screen_fonts_seam {

// While set, ReportedFontFamilies returns these names instead of asking the font database.
void SetReport(std::optional<QStringList> families);

} // namespace screen_fonts_seam
