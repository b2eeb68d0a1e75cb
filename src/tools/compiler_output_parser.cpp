#include "tools/compiler_output_parser.h"

#include "platform/record_file.h"
#include "platform/vb_math.h"

#include <QStringList>

namespace compiler_output {

namespace {

QStringList Lines(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

struct Token {
    int line = -1;       // index of the line in the block, -1 when none qualifies
    qsizetype colon = 0; // the opening colon's position in that line
    QString text;        // the text between the colons, blanks trimmed
};

// The first text between two colons of a line whose value is above 0. After a pair that does not
// qualify the scan goes on from two characters behind the opening colon: normally the closing colon
// opens the next pair; two adjacent colons are passed over together.
Token FindLineToken(const QString& block, const QString& documentPath) {
    const QStringList lines = Lines(block);
    // The document's own path, read past as a whole: a folder named like "odd:12:dir" is no line number.
    if (!documentPath.isEmpty()) {
        const QString prefix = documentPath + u':';
        for (int l = 0; l < lines.size(); ++l) {
            const QString& line = lines[l];
            if (!line.startsWith(prefix)) continue;
            const qsizetype open = prefix.size() - 1;
            const qsizetype close = line.indexOf(u':', open + 1);
            if (close < 0) continue;
            const QString token = TrimBlanks(line.mid(open + 1, close - open - 1));
            if (vb::Val(token) > 0) return {l, open, token};
        }
    }
    for (int l = 0; l < lines.size(); ++l) {
        const QString& line = lines[l];
        qsizetype pos = 0;
        while (pos < line.size()) {
            const qsizetype open = line.indexOf(u':', pos);
            if (open < 0) break;
            const qsizetype close = line.indexOf(u':', open + 1);
            if (close < 0) break;
            const QString token = TrimBlanks(line.mid(open + 1, close - open - 1));
            if (vb::Val(token) > 0) return {l, open, token};
            pos = open + 2;
        }
    }
    return {};
}

QString CleanMessage(QString text) {
    text = ReplaceAll(text, QStringLiteral("\n"), QStringLiteral("; "));
    text = ReplaceAll(text, QStringLiteral("\n"), QString()); // those the trimmed blanks hid from the first pass
    text = ReplaceAll(text, QStringLiteral("  ;"), QStringLiteral(";"));
    return ReplaceAll(text, QStringLiteral("  :"), QStringLiteral(":"));
}

// Each tab becomes one blank, so the indentation keeps its shape.
QString CleanSourceLine(QString text) {
    text.remove(u'\n');
    text.replace(u'\t', u' ');
    return text;
}

} // namespace

bool IsCaretLine(const QString& line) {
    int carets = 0;
    for (const QChar c : line) {
        if (c == u'^')
            ++carets;
        else if (c != u' ' && c != u'\t' && c != u'\r')
            return false;
    }
    return carets == 1;
}

QList<QString> SplitAtCaretLines(const QString& output) {
    QList<QString> blocks;
    QStringList current;
    const QStringList lines = Lines(output);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        current << lines[i];
        if (IsCaretLine(lines[i]) && !(i + 1 < lines.size() && IsCaretLine(lines[i + 1]))) {
            blocks << current.join(u'\n');
            current.clear();
        }
    }
    return blocks;
}

int32_t ParseLineNumber(const QString& block, const QString& documentPath) {
    const Token t = FindLineToken(block, documentPath);
    if (t.line < 0) return 0;
    QString digits = t.text;
    if (digits.startsWith(u'+')) digits.remove(0, 1);
    for (const QChar c : digits)
        if (!(c.isDigit() && c.unicode() < 128)) return 0;
    bool ok = false;
    const int32_t value = digits.toInt(&ok);
    return ok ? value : 0;
}

QString ParseMessageText(const QString& block, const QString& documentPath) {
    const Token t = FindLineToken(block, documentPath);
    if (t.line < 0) return QString();
    // Behind the opening colon, the number, the closing colon and one blank.
    return Lines(block)[t.line].mid(t.colon + t.text.size() + 3);
}

QString ParseSourceLine(const QString& block, const QString& documentPath) {
    const Token t = FindLineToken(block, documentPath);
    if (t.line < 0) return QString();
    return Lines(block).value(t.line + 1);
}

QString ReplaceAll(QString text, const QString& find, const QString& replacement) {
    if (find.isEmpty()) return text;
    // A replacement that holds what is sought would be found again behind itself without end.
    const bool holdsFind = replacement.contains(find, Qt::CaseInsensitive);
    qsizetype pos = 0;
    for (;;) {
        const qsizetype hit = text.indexOf(find, pos, Qt::CaseInsensitive);
        if (hit < 0) return text;
        qsizetype before = hit;
        while (before > 0 && text[before - 1] == u' ')
            --before;
        text = text.left(before) + replacement + text.mid(hit + find.size());
        if (holdsFind)
            pos = before + replacement.size();
        else
            pos = replacement.size() <= 1 ? hit + 1 : hit + replacement.size() - 1;
    }
}

QList<CompilerMessageRecord> Parse(const QString& output, const QString& documentPath) {
    QList<CompilerMessageRecord> records;
    for (const QString& block : SplitAtCaretLines(output)) {
        CompilerMessageRecord r;
        r.LineNumber = ParseLineNumber(block, documentPath);
        r.MessageText = CleanMessage(ParseMessageText(block, documentPath)).left(kFieldWidth);
        r.SourceLine = CleanSourceLine(ParseSourceLine(block, documentPath)).left(kFieldWidth);
        records << r;
    }
    return records;
}

} // namespace compiler_output
