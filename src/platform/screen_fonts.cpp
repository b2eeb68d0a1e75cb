/*
 * Returns the font families set through SetReport when a list is set, otherwise the font
 * database's families; SetReport with an empty optional goes back to the database.
 */
#include "platform/screen_fonts.h"

#include <QFontDatabase>

namespace {
std::optional<QStringList>& Report() {
    static std::optional<QStringList> report;
    return report;
}
} // namespace

QStringList ReportedFontFamilies() {
    return Report() ? *Report() : QFontDatabase::families();
}

namespace screen_fonts_seam {

void SetReport(std::optional<QStringList> families) {
    Report() = std::move(families);
}

} // namespace screen_fonts_seam
