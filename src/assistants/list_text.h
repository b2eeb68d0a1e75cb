#pragma once
// The list assistant's text: the list's start tag, a number of empty items (or term and description
// placeholders) and the end tag, lines ending CR LF, the end tag without one.
#include <QString>

namespace assistants {

struct ListOptions {
    int listType = 0;       // 0 unsorted, 1 sorted, 2 definitions, 3 menu, 4 directory
    int bulletType = 0;     // 0 circle, 1 square, 2 disc; -1 none chosen
    int numberingStyle = 4; // 0 I, 1 i, 2 A, 3 a, 4 arabic; -1 none chosen
    QString startText = QStringLiteral("1");
    QString countText;
    bool compact = false;
};

// The number of items the count text asks for: its leading number to the nearest whole number,
// 0 for none or a negative count.
int ListItemCount(const QString& countText);

QString list_text(const ListOptions& o);

} // namespace assistants
