#pragma once
// HTML colour text: "#" and red, green and blue as two upper-case hexadecimal digits each.
#include <QColor>
#include <QString>

namespace html_color {

QString Text(int red, int green, int blue);
inline QString Text(const QColor& c) {
    return Text(c.red(), c.green(), c.blue());
}

} // namespace html_color
