/*
 * Turns the special-characters table into sc.dat, one line per picker cell. It counts the cells as
 * it goes and fails when the total is not kCellCount.
 */
#include "special_characters_file.h"

#include "datagen_error.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace special_characters_file {

QByteArray Build(const QString& tablePath) {
    QFile f(tablePath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DatagenError(QStringLiteral("cannot read %1: %2").arg(tablePath, f.errorString()));
    const QString file = QFileInfo(tablePath).fileName();
    // The picker finds the numeric reference from the fifth character on: every name must give
    // at least four characters with its "&" and ";".
    static const QRegularExpression entry(QStringLiteral("^([A-Za-z][A-Za-z0-9]+)\\s+(\\S+)$"));
    // A character may be written as U+ with four to six hex digits instead of itself; U+00A9, for
    // example, gives 169.
    static const QRegularExpression codePoint(QStringLiteral("^U\\+([0-9A-Fa-f]{4,6})$"));

    QByteArray out;
    int cells = 0;
    int lineNo = 0;
    while (!f.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const auto m = entry.match(line);
        if (!m.hasMatch())
            throw DatagenError(file, lineNo,
                               QStringLiteral("expected <entity name> <character>, got \"%1\"").arg(line));
        const QString written = m.captured(2);
        uint code = 0;
        if (const auto cp = codePoint.match(written); cp.hasMatch()) {
            code = cp.captured(1).toUInt(nullptr, 16);
        } else {
            // A character outside the BMP is one UCS-4 value, so it passes; a letter followed by a
            // combining mark is two values and is refused.
            const QList<uint> ucs = written.toUcs4();
            if (ucs.size() != 1)
                throw DatagenError(file, lineNo, QStringLiteral("\"%1\" is not one character").arg(written));
            code = ucs.first();
        }
        // Refuses control codes below 32, surrogate halves, and values past 0x10FFFF, which six
        // hex digits can reach.
        if (code < 32 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            throw DatagenError(file, lineNo,
                               QStringLiteral("U+%1 is no character for a cell").arg(code, 4, 16, QChar(u'0')));
        ++cells;
        // For example, the line "copy ©" gives &copy;&#169; followed by CR LF; the entry pattern
        // keeps names ASCII, so toLatin1 loses nothing.
        out += "&" + m.captured(1).toLatin1() + ";&#" + QByteArray::number(code) + ";\r\n";
    }
    // Checked after the whole file is read, so a wrong count is reported without a line number.
    if (cells != kCellCount)
        throw DatagenError(QStringLiteral("%1 lists %2 characters; the picker's grid has %3 cells")
                               .arg(file)
                               .arg(cells)
                               .arg(kCellCount));
    return out;
}

} // namespace special_characters_file
