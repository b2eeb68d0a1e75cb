// The standard library as the build ships it (htCon0001.htf next to the executable): correct HTML that a
// page author can insert as it stands, and every element and attribute group of HTML 4.01 present.
// The tree's keys and order are checked with the other generated files (tests/datagen).
#include "constructions/construction_record.h"
#include "html_validator.h"
#include "platform/record_file.h"
#include "test_support.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QtConcurrent>
#include <QtTest>

namespace {

struct Entry {
    QString key, header, caption, help, source;
};

QList<Entry> shippedLibrary() {
    const QByteArray bytes = test_support::ReadFile(QDir(QStringLiteral(GW_BUILD_DIR)).filePath("htCon0001.htf"));
    QList<Entry> entries;
    for (qsizetype at = 0; at + ConstructionRecord::kLength <= bytes.size(); at += ConstructionRecord::kLength) {
        const ConstructionRecord r = ConstructionRecord::decode(bytes.mid(at, ConstructionRecord::kLength));
        entries.append({TrimBlanks(r.NodeKey), TrimBlanks(r.Header), TrimBlanks(r.Caption), TrimBlanks(r.Description),
                        TrimBlanks(r.Source)});
    }
    return entries;
}

QString where(const Entry& e) {
    return QStringLiteral("%1 (%2)").arg(e.header, e.key);
}

// The 91 elements of the Strict, Transitional and Frameset document types.
const QStringList kElements = {
    "a",        "abbr",       "acronym", "address",  "applet", "area",    "b",      "base",     "basefont", "bdo",
    "big",      "blockquote", "body",    "br",       "button", "caption", "center", "cite",     "code",     "col",
    "colgroup", "dd",         "del",     "dfn",      "dir",    "div",     "dl",     "dt",       "em",       "fieldset",
    "font",     "form",       "frame",   "frameset", "h1",     "h2",      "h3",     "h4",       "h5",       "h6",
    "head",     "hr",         "html",    "i",        "iframe", "img",     "input",  "ins",      "isindex",  "kbd",
    "label",    "legend",     "li",      "link",     "map",    "menu",    "meta",   "noframes", "noscript", "object",
    "ol",       "optgroup",   "option",  "p",        "param",  "pre",     "q",      "s",        "samp",     "script",
    "select",   "small",      "span",    "strike",   "strong", "style",   "sub",    "sup",      "table",    "tbody",
    "td",       "textarea",   "tfoot",   "th",       "thead",  "title",   "tr",     "tt",       "u",        "ul",
    "var"};

// Elements whose end tag may be left out, and those that have none.
const QSet<QString> kOptionalEnd = {"body", "colgroup", "dd", "dt",    "head", "html",  "li", "option",
                                    "p",    "tbody",    "td", "tfoot", "th",   "thead", "tr"};
const QSet<QString> kEmpty = {"area", "base",  "basefont", "br",   "col",  "frame", "hr",
                              "img",  "input", "isindex",  "link", "meta", "param"};

// Tags of a source: name in lower case, with "/" in front for an end tag; comments and declarations skipped.
QStringList tagsOf(const QString& source) {
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z][A-Za-z0-9]*)"));
    QStringList tags;
    for (auto it = tag.globalMatch(source); it.hasNext();) {
        const auto m = it.next();
        tags.append(m.captured(1) + m.captured(2).toLower());
    }
    return tags;
}

using html_validator::DocType;

// The first tag of a source, in lower case; leading blanks and comments skipped, "!doctype" for a
// declaration, empty for text.
QString firstTag(const QString& source) {
    static const QRegularExpression lead(QStringLiteral("^(?:\\s|<!--.*?-->)*<(!?[A-Za-z][A-Za-z0-9]*)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const auto m = lead.match(source);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

// The smallest document in which a source stands where it belongs: a head element in the head, a cell
// in a table row, a frame in a frameset, an item in its list, anything else in a division of the body.
QString documentFor(const QString& source, DocType type) {
    const QString tag = firstTag(source);
    static const QRegularExpression htmlEnd(QStringLiteral("</html>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression htmlStart(QStringLiteral("<html"), QRegularExpression::CaseInsensitiveOption);
    const QString doctype = html_validator::DoctypeLine(type) + QLatin1Char('\n');
    const QString head = QStringLiteral("<HTML>\n<HEAD>\n<TITLE>Test</TITLE>\n");
    const QString body = type == DocType::Frameset
                             ? QStringLiteral("<FRAMESET rows=\"*\"><FRAME src=\"a.html\"></FRAMESET>")
                             : QStringLiteral("<BODY><P>Text</P></BODY>");
    if (tag == QLatin1String("!doctype")) {
        if (source.contains(htmlStart)) return source;
        const bool frames = source.contains(QLatin1String("Frameset"));
        return source + QStringLiteral("\n<HTML><HEAD><TITLE>Test</TITLE></HEAD>") +
               (frames ? QStringLiteral("<FRAMESET rows=\"*\"><FRAME src=\"a.html\"></FRAMESET>")
                       : QStringLiteral("<BODY><P>Text</P></BODY>")) +
               QStringLiteral("</HTML>");
    }
    if (tag == QLatin1String("html"))
        return doctype + source +
               (source.contains(htmlEnd)
                    ? QString()
                    : QStringLiteral("<HEAD><TITLE>Test</TITLE></HEAD>") + body + QStringLiteral("</HTML>"));
    if (tag == QLatin1String("head"))
        return doctype + QStringLiteral("<HTML>\n") + source + body + QStringLiteral("</HTML>");
    if (tag == QLatin1String("title"))
        return doctype + QStringLiteral("<HTML><HEAD>\n") + source + QStringLiteral("\n</HEAD>") + body +
               QStringLiteral("</HTML>");
    static const QSet<QString> inHead = {"meta", "link", "base", "style"};
    if (inHead.contains(tag))
        return doctype + head + source + QStringLiteral("\n</HEAD>") + body + QStringLiteral("</HTML>");
    if (tag == QLatin1String("body") || tag == QLatin1String("frameset"))
        return doctype + head + QStringLiteral("</HEAD>\n") + source + QStringLiteral("\n</HTML>");
    if (tag == QLatin1String("frame") || tag == QLatin1String("noframes"))
        return doctype + head + QStringLiteral("</HEAD>\n<FRAMESET rows=\"*\">\n") +
               (tag == QLatin1String("noframes") ? QStringLiteral("<FRAME src=\"a.html\">\n") : QString()) + source +
               QStringLiteral("\n</FRAMESET>\n</HTML>");
    QString before = QStringLiteral("<DIV>"), after = QStringLiteral("</DIV>");
    if (tag == QLatin1String("td") || tag == QLatin1String("th")) {
        before = QStringLiteral("<TABLE><TR>");
        after = QStringLiteral("</TR></TABLE>");
    } else if (tag == QLatin1String("tr") || tag == QLatin1String("tbody")) {
        before = QStringLiteral("<TABLE>");
        after = QStringLiteral("</TABLE>");
    } else if (QSet<QString>{"thead", "tfoot", "caption", "col", "colgroup"}.contains(tag)) {
        // A table needs a body row after its head parts.
        before = QStringLiteral("<TABLE>");
        after = QStringLiteral("<TR><TD>Text</TD></TR></TABLE>");
    } else if (tag == QLatin1String("li")) {
        before = QStringLiteral("<UL>");
        after = QStringLiteral("</UL>");
    } else if (tag == QLatin1String("dt") || tag == QLatin1String("dd")) {
        before = QStringLiteral("<DL>");
        after = QStringLiteral("</DL>");
    } else if (tag == QLatin1String("option") || tag == QLatin1String("optgroup")) {
        before = QStringLiteral("<DIV><SELECT name=\"s\">");
        after = QStringLiteral("</SELECT></DIV>");
    } else if (tag == QLatin1String("param")) {
        before = QStringLiteral("<DIV><OBJECT data=\"a.bin\" type=\"application/octet-stream\">");
        after = QStringLiteral("</OBJECT></DIV>");
    } else if (tag == QLatin1String("area")) {
        before = QStringLiteral("<DIV><MAP name=\"m\">");
        after = QStringLiteral("</MAP></DIV>");
    } else if (tag == QLatin1String("legend")) {
        before = QStringLiteral("<FORM action=\"a.cgi\"><FIELDSET>");
        after = QStringLiteral("<P>Text</P></FIELDSET></FORM>");
    }
    return doctype + head + QStringLiteral("</HEAD>\n<BODY>\n") + before + QLatin1Char('\n') + source +
           QLatin1Char('\n') + after + QStringLiteral("\n</BODY>\n</HTML>");
}

// What is wrong with one entry's source: empty when it validates as Strict, or as the Transitional or
// Frameset type that its help (or the help of a section above it) says it needs.
QString validationFault(const Entry& e, const QString& helpAbove) {
    const QString tag = firstTag(e.source);
    if (tag == QLatin1String("!doctype")) return html_validator::Errors(documentFor(e.source, DocType::Strict));
    static const QSet<QString> frameParts = {"frame", "frameset", "noframes"};
    const DocType first = frameParts.contains(tag) ? DocType::Frameset : DocType::Strict;
    const QString strictErrors = html_validator::Errors(documentFor(e.source, first));
    if (strictErrors.isEmpty()) return QString();
    if (first == DocType::Strict) {
        const QString helps = e.help + QLatin1Char(' ') + helpAbove;
        const bool helpSays = helps.contains(QLatin1String("Transitional")) ||
                              helps.contains(QLatin1String("Frameset")) || helps.contains(QLatin1String("Strict")) ||
                              helps.contains(QLatin1String("deprecated"), Qt::CaseInsensitive);
        for (const DocType other : {DocType::Transitional, DocType::Frameset}) {
            if (!html_validator::Errors(documentFor(e.source, other)).isEmpty()) continue;
            return helpSays ? QString()
                            : QStringLiteral("it needs the %1 document type, and its help does not say so")
                                  .arg(other == DocType::Transitional ? "Transitional" : "Frameset");
        }
    }
    return strictErrors;
}

} // namespace

class tst_standard_library : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyEntryIsDescribed();
    void sourcesAreBalancedMarkup();
    void sourcesUseOnlyReservedAddresses();
    void everyElementHasItsEntry_data();
    void everyElementHasItsEntry();
    void attributeGroupsAreCovered_data();
    void attributeGroupsAreCovered();
    void everySourceValidates();

private:
    QList<Entry> library;
};

void tst_standard_library::initTestCase() {
    library = shippedLibrary();
    QVERIFY2(library.size() >= 300, qPrintable(QString::number(library.size())));
    QCOMPARE(kElements.size(), 91);
    QCOMPARE(QSet<QString>(kElements.begin(), kElements.end()).size(), 91);
}

void tst_standard_library::everyEntryIsDescribed() {
    QSet<QString> keys;
    for (const Entry& e : library) {
        QVERIFY2(!keys.contains(e.key), qPrintable(where(e)));
        keys.insert(e.key);
        QVERIFY2(!e.header.isEmpty() && !e.caption.isEmpty() && !e.help.isEmpty(), qPrintable(where(e)));
        // A section holds constructions; an entry says what it inserts.
        if (e.source.isEmpty()) {
            const bool hasChild = std::any_of(library.begin(), library.end(), [&](const Entry& c) {
                return c.key.size() == e.key.size() + 2 && c.key.startsWith(e.key);
            });
            QVERIFY2(hasChild, qPrintable(where(e)));
        }
        // The help of an entry is a text of its own, not a word or two.
        QVERIFY2(e.help.size() >= 40, qPrintable(where(e)));
        QVERIFY2(e.help.endsWith(u'.') || e.help.endsWith(u')'), qPrintable(where(e)));
    }
}

void tst_standard_library::sourcesAreBalancedMarkup() {
    static const QRegularExpression reference(QStringLiteral("^&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#x[0-9A-Fa-f]+);"));
    for (const Entry& e : library) {
        // Angle brackets alternate: no tag opens inside another or stays open.
        bool open = false;
        for (int i = 0; i < e.source.size(); ++i) {
            const QChar c = e.source[i];
            if (c == u'<') {
                QVERIFY2(!open, qPrintable(where(e) + QStringLiteral(" at %1").arg(i)));
                open = true;
            } else if (c == u'>') {
                QVERIFY2(open, qPrintable(where(e) + QStringLiteral(" at %1").arg(i)));
                open = false;
            } else if (c == u'&') {
                // A bare ampersand (in an address or a script) must be written as a reference.
                QVERIFY2(reference.match(e.source.mid(i)).hasMatch(),
                         qPrintable(where(e) + QStringLiteral(": ") + e.source.mid(i, 20)));
            }
        }
        QVERIFY2(!open, qPrintable(where(e)));

        // Elements with a required end tag are closed, in order; empty elements have no end tag.
        QStringList stack;
        for (const QString& t : tagsOf(e.source)) {
            const bool end = t.startsWith(u'/');
            const QString name = end ? t.mid(1) : t;
            QVERIFY2(kElements.contains(name), qPrintable(where(e) + QStringLiteral(": <%1>").arg(t)));
            if (kEmpty.contains(name)) {
                QVERIFY2(!end, qPrintable(where(e) + QStringLiteral(": </%1>").arg(name)));
                continue;
            }
            if (!end) {
                stack.append(name);
                continue;
            }
            // An end tag closes the nearest open element of its name; only optional ends may lie between.
            const int at = int(stack.lastIndexOf(name));
            QVERIFY2(at >= 0, qPrintable(where(e) + QStringLiteral(": </%1> without start").arg(name)));
            for (int k = at + 1; k < stack.size(); ++k)
                QVERIFY2(kOptionalEnd.contains(stack[k]),
                         qPrintable(where(e) + QStringLiteral(": <%1> not closed before </%2>").arg(stack[k], name)));
            stack.resize(at);
        }
        for (const QString& name : stack)
            QVERIFY2(kOptionalEnd.contains(name), qPrintable(where(e) + QStringLiteral(": <%1> not closed").arg(name)));
    }
}

void tst_standard_library::sourcesUseOnlyReservedAddresses() {
    // Examples point at names reserved for examples, never at someone's real site or mailbox; the
    // document type declarations name the W3C's own.
    static const QRegularExpression host(
        QStringLiteral("(?:https?|ftp)://([^/\"'\\s>:]+)|mailto:[^@\"]*@([^?\"'\\s>]+)"));
    static const QRegularExpression reserved(
        QStringLiteral("^(?:(?:[a-z0-9-]+\\.)*example\\.(?:com|org|net)|(?:[a-z0-9-]+\\.)*[a-z0-9-]+\\.invalid)$"));
    int addresses = 0;
    for (const Entry& e : library) {
        for (const QString& text : {e.source, e.help}) {
            for (auto it = host.globalMatch(text); it.hasNext();) {
                const auto m = it.next();
                const QString name = (m.captured(1) + m.captured(2)).toLower();
                ++addresses;
                if (name == QLatin1String("www.w3.org")) {
                    QVERIFY2(m.captured(0).startsWith(QLatin1String("http://www.w3.org")) &&
                                 text.contains(QLatin1String("DTD")),
                             qPrintable(where(e)));
                    continue;
                }
                QVERIFY2(reserved.match(name).hasMatch(), qPrintable(where(e) + QStringLiteral(": ") + name));
            }
        }
    }
    QVERIFY(addresses > 0);
}

void tst_standard_library::everyElementHasItsEntry_data() {
    QTest::addColumn<QString>("element");
    for (const QString& name : kElements)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_standard_library::everyElementHasItsEntry() {
    QFETCH(QString, element);
    // The element's own entry: its node text starts with the tag, and its source uses it.
    const QString tag = u'<' + element + u'>';
    const QRegularExpression start(u'<' + element + QStringLiteral("[\\s>]"),
                                   QRegularExpression::CaseInsensitiveOption);
    const auto own = std::find_if(library.begin(), library.end(), [&](const Entry& e) {
        return e.header.startsWith(tag + u' ') && start.match(e.source).hasMatch();
    });
    QVERIFY2(own != library.end(), qPrintable(tag));
}

void tst_standard_library::attributeGroupsAreCovered_data() {
    QTest::addColumn<QString>("attribute");
    const QList<QPair<const char*, QStringList>> groups = {
        {"core", {"id", "class", "style", "title"}},
        {"i18n", {"lang", "dir"}},
        {"events",
         {"onclick", "ondblclick", "onmousedown", "onmouseup", "onmouseover", "onmousemove", "onmouseout", "onkeypress",
          "onkeydown", "onkeyup", "onload", "onunload", "onfocus", "onblur", "onsubmit", "onreset", "onselect",
          "onchange"}},
        {"table",
         {"summary", "width", "border", "frame", "rules", "cellspacing", "cellpadding", "align", "valign", "char",
          "charoff", "abbr", "axis", "headers", "scope", "rowspan", "colspan", "span"}},
        {"form",
         {"action", "method", "enctype", "accept-charset", "accept", "name", "value", "checked", "disabled", "readonly",
          "size", "maxlength", "tabindex", "accesskey", "multiple", "selected", "label", "for"}},
        {"frame", {"src", "longdesc", "frameborder", "marginwidth", "marginheight", "noresize", "scrolling", "target"}},
    };
    for (const auto& [group, attributes] : groups)
        for (const QString& a : attributes)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(group, a))) << a;
}

void tst_standard_library::attributeGroupsAreCovered() {
    QFETCH(QString, attribute);
    // The attribute's own entry: its node text starts with the name, and its source uses it in a tag.
    const QRegularExpression used(
        QStringLiteral("<[^>]*\\s%1(?:=\"|[\\s>])").arg(QRegularExpression::escape(attribute)),
        QRegularExpression::CaseInsensitiveOption);
    const auto own = std::find_if(library.begin(), library.end(), [&](const Entry& e) {
        return (e.header.startsWith(attribute + u'=') || e.header.startsWith(attribute + u' ')) &&
               used.match(e.source).hasMatch();
    });
    QVERIFY2(own != library.end(), qPrintable(attribute));
}

void tst_standard_library::everySourceValidates() {
    QHash<QString, QString> helpOf;
    for (const Entry& e : library)
        helpOf.insert(e.key, e.help);
    QList<Entry> withSource;
    for (const Entry& e : library)
        if (!e.source.isEmpty()) withSource.append(e);
    QVERIFY(withSource.size() >= 300);
    // One validator run per source, several at once.
    const QStringList faults = QtConcurrent::blockingMapped(withSource, [&helpOf](const Entry& e) {
        QString above;
        for (qsizetype n = e.key.size() - 2; n > 0; n -= 2)
            above += helpOf.value(e.key.left(n)) + QLatin1Char(' ');
        const QString fault = validationFault(e, above);
        return fault.isEmpty() ? QString() : where(e) + QStringLiteral(": ") + fault;
    });
    QStringList found;
    for (const QString& f : faults)
        if (!f.isEmpty()) found.append(f);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral("\n"))));
}

QTEST_GUILESS_MAIN(tst_standard_library)
#include "tst_standard_library.moc"
