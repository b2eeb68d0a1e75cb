// Typed text written into generated HTML: which `&` already starts a reference and stays, and which
// characters become references in an attribute value and in text content.
#include "assistants/attribute_value.h"
#include "html_validator.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

// Qt Test case for QuotedAttributeText and ContentText: one data-driven slot covers single cases,
// and another runs every HTML 4.01 character reference through both and through the validator.
class tst_attribute_value : public QObject {
    Q_OBJECT

private slots:
    // Each row gives one typed string and the output expected from QuotedAttributeText and from
    // ContentText. Taken together, the rows show that `&` becomes `&amp;` unless it opens a
    // complete known reference, `<` becomes `&lt;` in both places, `>` is escaped only in content,
    // and `"` is escaped only in an attribute.
    void escaping_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inAttribute");
        QTest::addColumn<QString>("inContent");
        // Single quotes and `%` stay as typed in both places, so the attribute text only holds up
        // inside double quotes.
        QTest::newRow("plain text") << "Page 1 'a' %1.html"
                                    << "Page 1 'a' %1.html"
                                    << "Page 1 'a' %1.html";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("ampersand") << "a&b"
                                   << "a&amp;b"
                                   << "a&amp;b";
        QTest::newRow("lone & at the end") << "a&"
                                           << "a&amp;"
                                           << "a&amp;";
        // The first `&` is followed by another `&`, so it cannot open a reference and is escaped;
        // the `&amp;` after it is already complete and is kept.
        QTest::newRow("two ampersands") << "&&amp;"
                                        << "&amp;&amp;"
                                        << "&amp;&amp;";
        // In an attribute, `>` stays as typed; only content text turns it into `&gt;`.
        QTest::newRow("less-than") << "<b>"
                                   << "&lt;b>"
                                   << "&lt;b&gt;";
        // A double quote would end the quoted attribute value, so it is escaped only there; in
        // text content it is harmless and stays.
        QTest::newRow("quote") << "say \"hi\""
                               << "say &quot;hi&quot;"
                               << "say \"hi\"";
        QTest::newRow("&amp; as typed") << "a&amp;b"
                                        << "a&amp;b"
                                        << "a&amp;b";
        QTest::newRow("&lt; and &quot; as typed") << "&lt;&quot;"
                                                  << "&lt;&quot;"
                                                  << "&lt;&quot;";
        // A decimal reference is kept whatever code point it names, here 38 and 8230.
        QTest::newRow("decimal reference") << "&#38;&#8230;"
                                           << "&#38;&#8230;"
                                           << "&#38;&#8230;";
        // The hex form is accepted with either `x` or `X`, and its digits may be upper case.
        QTest::newRow("hex reference") << "&#x26;&#XE9;"
                                       << "&#x26;&#XE9;"
                                       << "&#x26;&#XE9;";
        QTest::newRow("named references") << "&copy;&Auml;&frac12;"
                                          << "&copy;&Auml;&frac12;"
                                          << "&copy;&Auml;&frac12;";
        // Only a complete reference to a character HTML 4.01 names is left alone.
        QTest::newRow("name without ;") << "&copy 2026"
                                        << "&amp;copy 2026"
                                        << "&amp;copy 2026";
        QTest::newRow("unknown name") << "&foo;"
                                      << "&amp;foo;"
                                      << "&amp;foo;";
        // Names are matched case-sensitively, so `AMP` and `Copy` count as unknown even though
        // `amp` and `copy` are known.
        QTest::newRow("name in the wrong case") << "&AMP;&Copy;"
                                                << "&amp;AMP;&amp;Copy;"
                                                << "&amp;AMP;&amp;Copy;";
        // `apos` is absent from the HTML 4.01 sets, so its `&` is escaped.
        QTest::newRow("name of a later HTML") << "&apos;"
                                              << "&amp;apos;"
                                              << "&amp;apos;";
        // The dot ends the run of name characters before the `;`, so `b.html` is not read as a
        // name.
        QTest::newRow("file name that looks like a name") << "a&b.html;"
                                                          << "a&amp;b.html;"
                                                          << "a&amp;b.html;";
        // A numeric reference needs at least one digit after `#` or `#x`.
        QTest::newRow("# without digits") << "&#;&#x;"
                                          << "&amp;#;&amp;#x;"
                                          << "&amp;#;&amp;#x;";
        // Digits with no closing `;` are not a reference, in decimal and in hex alike.
        QTest::newRow("digits not closed") << "&#38 &#x26"
                                           << "&amp;#38 &amp;#x26"
                                           << "&amp;#38 &amp;#x26";
        // A letter among decimal digits breaks the reference, so the whole sequence is escaped.
        QTest::newRow("letters among decimal digits") << "&#3a;"
                                                      << "&amp;#3a;"
                                                      << "&amp;#3a;";
    }
    // Both functions get the same typed input, so each row checks the attribute form and the
    // content form side by side.
    void escaping() {
        QFETCH(QString, typed);
        QFETCH(QString, inAttribute);
        QFETCH(QString, inContent);
        QCOMPARE(assistants::QuotedAttributeText(typed), inAttribute);
        QCOMPARE(assistants::ContentText(typed), inContent);
    }

    // Every character entity of HTML 4.01, read from the W3C's own entity sets, is a reference that
    // stays as typed, and the result validates both in an attribute and as text.
    void everyEntityOfHtml401StaysAsTyped() {
        // The entity sets are read from this fixed system path, and a missing file fails the test
        // instead of skipping it.
        const QDir dir(QStringLiteral("/usr/share/sgml/html/entities"));
        // Captures the name in each `<!ENTITY name CDATA` declaration; the name must directly
        // follow the whitespace after ENTITY.
        const QRegularExpression entity(QStringLiteral("<!ENTITY\\s+([A-Za-z0-9]+)\\s+CDATA"));
        QStringList references;
        for (const char* set : {"HTMLlat1.ent", "HTMLsymbol.ent", "HTMLspecial.ent"}) {
            QFile f(dir.filePath(QString::fromLatin1(set)));
            // The failure message names the file that failed to open and the package that provides
            // it.
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName() + QStringLiteral(" (package sgml-data)")));
            auto it = entity.globalMatch(QString::fromLatin1(f.readAll()));
            while (it.hasNext())
                references << QLatin1Char('&') + it.next().captured(1) + QLatin1Char(';');
        }
        // HTML 4.01 defines 252 character entity references across the three sets, so any other
        // count means a set was read partly or the pattern missed declarations.
        QCOMPARE(references.size(), 252);
        // The references are separated by blanks, which pass through unchanged, so each one is
        // judged on its own.
        const QString all = references.join(QLatin1Char(' '));
        QCOMPARE(assistants::QuotedAttributeText(all), all);
        QCOMPARE(assistants::ContentText(all), all);
        // The same text goes into a title attribute and into the paragraph's content, so one
        // validation covers both escaped forms.
        const QString body = QStringLiteral("<P title=\"%1\">%2</P>")
                                 .arg(assistants::QuotedAttributeText(all), assistants::ContentText(all));
        // The document is checked against the Strict doctype, and any error text fails the test
        // and is printed.
        const QString errors = html_validator::Errors(html_validator::Document(html_validator::DocType::Strict, body));
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    }
};

// The tests need no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(tst_attribute_value)
#include "tst_attribute_value.moc"
