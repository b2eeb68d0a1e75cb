#include "platform/system_colors.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {
QPalette pal() { return QApplication::palette(); }
} // namespace

namespace syscolors {

QColor ThreeDLight() { return pal().color(QPalette::Active, QPalette::Button); }
QColor Window() { return pal().color(QPalette::Active, QPalette::Base); }
QColor ActiveCaption() { return pal().color(QPalette::Active, QPalette::Highlight); }
QColor ActiveCaptionText() { return pal().color(QPalette::Active, QPalette::HighlightedText); }
QColor InactiveCaption() { return pal().color(QPalette::Active, QPalette::Mid); }
QColor InactiveCaptionText() {
    // Of the palette's light and dark text colours the one that reads on the inactive bar (the light one
    // gave 239 on 184 grey, about 1.7 : 1).
    const QColor bar = InactiveCaption();
    const QColor light = pal().color(QPalette::Active, QPalette::Window);
    const QColor dark = pal().color(QPalette::Active, QPalette::WindowText);
    return ContrastRatio(light, bar) >= ContrastRatio(dark, bar) ? light : dark;
}
QColor AppWorkspace() { return pal().color(QPalette::Active, QPalette::Dark); }
QColor ButtonFace() { return pal().color(QPalette::Active, QPalette::Window); }
QColor InactiveBorder() { return pal().color(QPalette::Active, QPalette::Midlight); }

double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace syscolors
