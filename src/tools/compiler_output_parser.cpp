#include "tools/compiler_output_parser.h"

#include "platform/record_file.h"
#include "platform/vb_math.h"

#include <QDir>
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
    qsizetype colon = -1; // the opening colon's position in its line, -1 when no token qualifies
    QString text;         // the text between the colons, blanks trimmed
    QString file;         // the path in front of the opening colon when it names a source file
    QString line;         // the line that holds the token
    QString next;         // the line after it
};

Token MakeToken(const QStringList& lines, int l, qsizetype open, const QString& text, const QString& file) {
    return {open, text, file, lines[l], lines.value(l + 1)};
}

// The line number's token: right behind the document's own path, else right behind another source's
// path, else (and always when the document's path is not known) the first text between two colons of a
// line whose value is above 0. After a pair that does not qualify that scan goes on from two characters behind the
// opening colon: normally the closing colon opens the next pair; two adjacent colons are passed over together.
Token FindLineToken(const QString& block, const QString& documentPath) {
    const QStringList lines = Lines(block);
    if (!documentPath.isEmpty()) {
        // The document's own path, read past as a whole: a folder named like "odd:12:dir" is no line number.
        const QString prefix = documentPath + u':';
        for (int l = 0; l < lines.size(); ++l) {
            const QString& line = lines[l];
            if (!line.startsWith(prefix)) continue;
            const qsizetype open = prefix.size() - 1;
            const qsizetype close = line.indexOf(u':', open + 1);
            if (close < 0) continue;
            const QString token = TrimBlanks(line.mid(open + 1, close - open - 1));
            if (vb::Val(token) > 0) return MakeToken(lines, l, open, token, documentPath);
        }
        // Another source the compiler read: its path ends in ".java", and colons within it are passed.
        for (int l = 0; l < lines.size(); ++l) {
            const QString& line = lines[l];
            for (qsizetype open = line.indexOf(u':'); open >= 0; open = line.indexOf(u':', open + 1)) {
                const qsizetype close = line.indexOf(u':', open + 1);
                if (close < 0) break;
                if (!QStringView(line).left(open).endsWith(u".java", Qt::CaseInsensitive)) continue;
                const QString token = TrimBlanks(line.mid(open + 1, close - open - 1));
                if (vb::Val(token) > 0) return MakeToken(lines, l, open, token, line.left(open));
            }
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
            if (vb::Val(token) > 0) return MakeToken(lines, l, open, token, QString());
            pos = open + 2;
        }
    }
    return {};
}

int32_t LineNumberOf(const Token& t) {
    if (t.colon < 0) return 0;
    QString digits = t.text;
    if (digits.startsWith(u'+')) digits.remove(0, 1);
    for (const QChar c : digits)
        if (!(c.isDigit() && c.unicode() < 128)) return 0;
    bool ok = false;
    const int32_t value = digits.toInt(&ok);
    return ok ? value : 0;
}

// Behind the opening colon, the number, the closing colon and one blank.
QString MessageOf(const Token& t) {
    return t.colon < 0 ? QString() : t.line.mid(t.colon + t.text.size() + 3);
}

QString SourceLineOf(const Token& t) {
    return t.colon < 0 ? QString() : t.next;
}

// A relative path taken from folder ("" leaves it relative), "." and ".." resolved as text.
QString Resolved(const QString& path, const QString& folder) {
    if (folder.isEmpty() || path.startsWith(u'/')) return QDir::cleanPath(path);
    return QDir::cleanPath(folder + u'/' + path);
}

// The path of file from folder, both resolved and both absolute or both relative; "" when the text alone
// cannot tell it (a folder that climbs above what it names).
QString RelativePath(const QString& folder, const QString& file) {
    if (folder.startsWith(u'/') != file.startsWith(u'/')) return QString();
    QStringList from = folder.split(u'/', Qt::SkipEmptyParts);
    const QStringList to = file.split(u'/', Qt::SkipEmptyParts);
    from.removeAll(QStringLiteral("."));
    qsizetype common = 0;
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common])
        ++common;
    if (from.mid(common).contains(QStringLiteral(".."))) return QString();
    QStringList parts;
    for (qsizetype i = common; i < from.size(); ++i)
        parts << QStringLiteral("..");
    return (parts + to.mid(common)).join(u'/');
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

// "" for the document itself, else the path of the file as seen from the document's folder.
QString OtherFileName(const QString& path, const QString& documentPath, const QString& workingFolder) {
    if (path.isEmpty()) return QString();
    const QString file = Resolved(path, workingFolder);
    const QString document = Resolved(documentPath, workingFolder);
    if (file == document) return QString();
    const qsizetype slash = document.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : slash == 0 ? QStringLiteral("/") : document.left(slash);
    const QString relative = RelativePath(folder, file);
    return relative.isEmpty() ? file : relative;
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
    return LineNumberOf(FindLineToken(block, documentPath));
}

QString ParseMessageText(const QString& block, const QString& documentPath) {
    return MessageOf(FindLineToken(block, documentPath));
}

QString ParseSourceLine(const QString& block, const QString& documentPath) {
    return SourceLineOf(FindLineToken(block, documentPath));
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

QList<CompilerMessageRecord> Parse(const QString& output, const QString& documentPath, const QString& workingFolder) {
    QList<CompilerMessageRecord> records;
    for (const QString& block : SplitAtCaretLines(output)) {
        const Token t = FindLineToken(block, documentPath);
        CompilerMessageRecord r;
        r.LineNumber = LineNumberOf(t);
        QString message = CleanMessage(MessageOf(t));
        const QString other = OtherFileName(t.file, documentPath, workingFolder);
        if (!other.isEmpty()) message = other + QStringLiteral(": ") + message;
        r.MessageText = message.left(kFieldWidth);
        r.SourceLine = CleanSourceLine(SourceLineOf(t)).left(kFieldWidth);
        records << r;
    }
    return records;
}

} // namespace compiler_output
