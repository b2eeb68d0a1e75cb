/*
 * Parses the constructions outline into ConstructionRecords in two passes. The first pass turns
 * heading lines into Nodes and gathers each node's caption, help and source blocks, including
 * their indented continuation lines. The second pass walks the nodes in order with a stack of open
 * ancestors, gives each node its parent key and its own key, and checks every text against its
 * record field.
 */
#include "standard_constructions_file.h"

#include "datagen_error.h"
#include "platform/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace standard_constructions_file {

namespace {

const QString kIndent = QStringLiteral("    ");

// Holds one heading with its fields: depth is the number of = signs, and fieldsSeen lets a second
// caption, help or source be refused.
struct Node {
    int line = 0;
    int depth = 0;
    QString header;
    QString caption;
    QString help;
    QString source;
    QStringList fieldsSeen;
};

// Field widths of the record (bytes = characters in the single-byte code page).
constexpr int kHeaderWidth = 100;
constexpr int kSourceWidth = 1500;
constexpr int kCaptionWidth = 100;
constexpr int kDescriptionWidth = 750;

// Names the construction, so that the author finds the entry at fault without counting lines.
void checkText(const QString& file, const Node& n, const QString& what, const QString& text, int width) {
    if (!cp1252::canEncode(text))
        throw DatagenError(file, n.line,
                           QStringLiteral("\"%1\": the %2 holds a character outside Windows-1252").arg(n.header, what));
    // text.size() counts UTF-16 units, which is one per character here, since canEncode has
    // already passed and every Windows-1252 character lies in the BMP.
    if (text.size() > width)
        throw DatagenError(file, n.line,
                           QStringLiteral("\"%1\": the %2 is %3 characters long; its field holds %4")
                               .arg(n.header, what)
                               .arg(text.size())
                               .arg(width));
}

// Drops the empty lines at the end of a block.
QStringList trimmedBlock(QStringList lines) {
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QList<ConstructionRecord> Read(const QString& outlinePath) {
    QFile f(outlinePath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DatagenError(QStringLiteral("cannot read %1: %2").arg(outlinePath, f.errorString()));
    const QString file = QFileInfo(outlinePath).fileName();
    QStringList lines;
    while (!f.atEnd()) {
        QString l = QString::fromUtf8(f.readLine());
        // The file is open in text mode, so CR LF arrives as LF, and only that one trailing LF is
        // removed.
        if (l.endsWith(u'\n')) l.chop(1);
        lines.append(l);
    }

    static const QRegularExpression heading(QStringLiteral("^(=+)\\s+(\\S.*)$"));
    static const QRegularExpression field(QStringLiteral("^(caption|help|source):(.*)$"));

    QList<Node> nodes;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        const int lineNo = i + 1;
        // Only a # in the first column marks a comment; indented lines that follow a field are
        // taken into its block instead.
        if (l.trimmed().isEmpty() || l.startsWith(u'#')) continue;
        if (const auto h = heading.match(l); h.hasMatch()) {
            Node n;
            n.line = lineNo;
            n.depth = h.captured(1).size();
            n.header = h.captured(2).trimmed();
            const int parentDepth = nodes.isEmpty() ? 0 : nodes.last().depth;
            // A heading may go at most one level deeper than the one before it, so the first must
            // be level 1, while climbing back up any number of levels is allowed.
            if (n.depth > parentDepth + 1)
                throw DatagenError(file, lineNo,
                                   QStringLiteral("a heading of level %1 cannot follow one of level %2")
                                       .arg(n.depth)
                                       .arg(parentDepth));
            nodes.append(n);
            continue;
        }
        const auto fm = field.match(l);
        if (!fm.hasMatch())
            throw DatagenError(file, lineNo,
                               QStringLiteral("expected a heading (= Header) or caption:, help: or source:"));
        if (nodes.isEmpty()) throw DatagenError(file, lineNo, QStringLiteral("a field before the first heading"));
        Node& n = nodes.last();
        const QString name = fm.captured(1);
        if (n.fieldsSeen.contains(name))
            throw DatagenError(file, lineNo, QStringLiteral("%1: is given twice for \"%2\"").arg(name, n.header));
        n.fieldsSeen.append(name);

        QStringList block;
        const QString first = fm.captured(2).trimmed();
        if (!first.isEmpty()) block.append(first);
        // A block runs on over lines indented by four blanks and over blank lines; mid drops the
        // indent, so a blank line stays empty.
        while (i + 1 < lines.size() && (lines[i + 1].startsWith(kIndent) || lines[i + 1].trimmed().isEmpty()))
            block.append(lines[++i].mid(kIndent.size()));
        // Drops the trailing blank lines the loop swallowed, so a source does not end in extra CR
        // LF pairs.
        block = trimmedBlock(block);

        if (name == QLatin1String("source")) {
            n.source = block.join(QStringLiteral("\r\n"));
        } else {
            // Caption and help lose their line structure: nonblank lines are trimmed and joined by
            // one blank, which is how a two-line caption is detected and refused.
            QStringList words;
            for (const QString& b : block)
                if (!b.trimmed().isEmpty()) words.append(b.trimmed());
            if (name == QLatin1String("caption") && words.size() > 1)
                throw DatagenError(file, lineNo, QStringLiteral("a caption is one line"));
            (name == QLatin1String("caption") ? n.caption : n.help) = words.join(u' ');
        }
    }

    // Keys by position: a stack of the open ancestors with the number of children each has so far.
    struct Open {
        QString key;
        int children = 0;
    };
    // The stack starts with the root, and after each node its size is that node's depth plus one.
    // Because a heading is never more than one level deeper, resize(depth) leaves exactly the new
    // node's parent on top.
    QList<Open> ancestors{{QString::fromLatin1(constructions::kRootKey), 0}};
    QList<ConstructionRecord> records;
    for (const Node& n : nodes) {
        ancestors.resize(n.depth);
        Open& parent = ancestors.last();
        // Checked before the counter grows, so a parent refuses its child number kMaxChildren + 1.
        if (parent.children == constructions::kMaxChildren)
            throw DatagenError(file, n.line,
                               QStringLiteral("\"%1\" would be child %2 of its parent; a parent holds at most %3")
                                   .arg(n.header)
                                   .arg(parent.children + 1)
                                   .arg(constructions::kMaxChildren));
        // The letter is the child's position counted from a, written twice; the third child of a
        // parent adds cc to the parent's key.
        const QChar letter(u'a' + parent.children++);
        const QString key = parent.key + letter + letter;
        // Each level adds two characters, so kMaxKeyLength bounds how deep the outline may nest.
        if (key.size() > constructions::kMaxKeyLength)
            throw DatagenError(file, n.line,
                               QStringLiteral("\"%1\" lies too deep: its key would be longer than %2 characters")
                                   .arg(n.header)
                                   .arg(constructions::kMaxKeyLength));
        if (n.header.isEmpty()) throw DatagenError(file, n.line, QStringLiteral("a heading needs a header"));
        checkText(file, n, QStringLiteral("header"), n.header, kHeaderWidth);
        // A node without a caption uses its header instead, and that text is what gets checked
        // against the caption width.
        const QString caption = n.caption.isEmpty() ? n.header : n.caption;
        checkText(file, n, QStringLiteral("caption"), caption, kCaptionWidth);
        checkText(file, n, QStringLiteral("help text"), n.help, kDescriptionWidth);
        checkText(file, n, QStringLiteral("source"), n.source, kSourceWidth);

        ConstructionRecord r;
        r.Header = n.header;
        r.Source = n.source;
        r.Caption = caption;
        r.Description = n.help;
        r.ParentKey = parent.key;
        r.NodeKey = key;
        records.append(r);
        // Pushed only after all checks pass, so the following node may become its child.
        ancestors.append({key, 0});
    }
    return records;
}

} // namespace standard_constructions_file
