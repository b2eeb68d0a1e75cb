#pragma once
// Names a user may type into an assistant that hold markup characters, with the forms in which the
// generated HTML must carry them: inside a double-quoted attribute value, and as text between tags.
#include <QString>
#include <QTest>
#include <vector>

namespace typed_markup {

struct Name {
    const char* label;
    QString typed;
    QString inAttribute;
    QString inContent;
};

inline const std::vector<Name>& Names() {
    static const std::vector<Name> names = {
        {"ampersand", "a&b.html", "a&amp;b.html", "a&amp;b.html"},
        {"less-than", "a<b.html", "a&lt;b.html", "a&lt;b.html"},
        {"greater-than", "a>b.html", "a>b.html", "a&gt;b.html"},
        {"&amp; as typed", "a&amp;b.html", "a&amp;b.html", "a&amp;b.html"},
        {"&#38; as typed", "a&#38;b.html", "a&#38;b.html", "a&#38;b.html"},
        {"&copy; as typed", "&copy; 2026.html", "&copy; 2026.html", "&copy; 2026.html"},
        {"lone & at the end", "Tom &", "Tom &amp;", "Tom &amp;"},
    };
    return names;
}

// The names as the rows of a data table with the columns "typed" and "inAttribute".
inline void AttributeRows() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inAttribute");
    for (const Name& n : Names())
        QTest::newRow(n.label) << n.typed << n.inAttribute;
}

} // namespace typed_markup
