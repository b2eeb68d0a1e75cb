#include "tools/message_excerpt.h"

#include <QStringList>

namespace message_excerpt {

namespace {
const QString kTabText = QStringLiteral("    ");
} // namespace

QString Screenful(const QString& text, const QString& whereTheRestIs, int maxLines, int maxWidth) {
    const QString ellipsis = QStringLiteral("...");
    QStringList shown;
    qsizetype start = 0;
    qsizetype count = 0;
    // Walked line by line without splitting the whole text: a crash trace may be long.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = text.size();
        if (count < maxLines) {
            const qsizetype length = end - start - (end > start && text[end - 1] == u'\r' ? 1 : 0);
            // A box's label sets a tab to a wide stop, which would wrap a trace's every line. One character
            // more than fits is enough to tell that the line is cut.
            QString line = text.mid(start, qMin(length, qsizetype(maxWidth) + 1)).replace(u'\t', kTabText);
            if (line.size() > maxWidth) line = line.left(maxWidth - ellipsis.size()) + ellipsis;
            shown << line;
        }
        ++count;
        start = end + 1;
    }
    if (count > maxLines) {
        const qsizetype left = count - (maxLines - 1);
        shown.resize(maxLines - 1);
        shown << QStringLiteral("... %1 more lines %2").arg(left).arg(whereTheRestIs);
    }
    return shown.join(u'\n');
}

} // namespace message_excerpt
