#pragma once
// The table assistant's text: the start tag with the chosen attributes and an empty skeleton of rows
// and cells, lines ending CR LF, the last line ("</table>") without one.
#include <QString>

namespace assistants {

struct TableOptions {
    int rows = 2;
    int cols = 2;
    bool setWidth = false;
    QString widthText;
    bool widthPercent = false;
    bool setHeight = false;
    QString heightText;
    bool heightPercent = false;
    bool border = false;
    int borderWidth = 2;
    bool cellspacing = false;
    int cellspacingThick = 2;
    int frame = 0; // position in the frame list, 0 "None"
    int rules = 0; // position in the rules list, 0 "None"
    bool background = false;
    QString backgroundText = QStringLiteral("FFFFFF");
};

// The attribute word written for each frame and rules list position (position 0 writes nothing).
QString TableFrameWord(int position);
QString TableRulesWord(int position);

QString table_text(const TableOptions& o);

} // namespace assistants
