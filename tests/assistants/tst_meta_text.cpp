// The meta-tag assistant's lines: the editor line alone, every type byte for byte, and unticked types.
#include "assistants/meta_text.h"
#include "html_validator.h"
#include "typed_markup.h"

#include <QtTest>

using assistants::MetaOptions;

namespace {

// Baseline options: only the editor type is ticked. The cookie expiry and the refresh seconds are
// filled in, so any row that ticks the refresh or cookie type gets those parts of its line.
MetaOptions EditorOnly() {
    MetaOptions o;
    o.ticked[assistants::kMetaEditorType] = true;
    o.values[assistants::kMetaEditorType] = QStringLiteral("glyphweaver");
    o.values[assistants::kMetaCookieExpiry] = QStringLiteral("Friday, 31-Dec-02 23:59:59 GMT");
    o.seconds = QStringLiteral("5");
    return o;
}

} // namespace

class tst_meta_text : public QObject {
    Q_OBJECT

private slots:
    // Fields of unticked types may hold text; only the always-ticked editor line is written.
    void editorLineAlone() {
        MetaOptions o = EditorOnly();
        // Index 0 (author) and index 9 (cookie value) hold text but stay unticked, so neither may
        // appear in the output.
        o.values[0] = QStringLiteral("Ada");
        o.values[9] = QStringLiteral("id=7");
        QCOMPARE(assistants::meta_text(o), QStringLiteral("<meta name=\"editor\" content=\"glyphweaver\">\r\n"));
    }

    void everyTypeByteExact() {
        MetaOptions o = EditorOnly();
        // Ticks all ten types. Lines come out in index order, author first and Set-Cookie last.
        o.ticked.fill(true);
        // The author's surrounding spaces are trimmed in the output. Index 7 is overwritten below
        // with a URL, which the refresh line joins to the seconds.
        const QStringList values = {" Ada ", "About us", "html, tags", "2026-12-12",  "noindex",
                                    "utf-8", "0",        "",           "glyphweaver", "id=7"};
        for (int i = 0; i < values.size(); ++i)
            o.values[i] = values[i];
        o.values[7] = QStringLiteral("https://www.example.com/");
        // Three details are checked byte for byte: only the description line has a space before
        // its CRLF, the refresh line joins seconds and URL with a comma, and the cookie line adds
        // the expiry and a fixed path=/.
        const QByteArray expected = "<meta name=\"author\" content=\"Ada\">\r\n"
                                    "<meta name=\"description\" content=\"About us\"> \r\n"
                                    "<meta name=\"keywords\" content=\"html, tags\">\r\n"
                                    "<meta name=\"date\" content=\"2026-12-12\">\r\n"
                                    "<meta name=\"robots\" content=\"noindex\">\r\n"
                                    "<meta name=\"charset\" content=\"utf-8\">\r\n"
                                    "<meta http-equiv=\"expires\" content=\"0\">\r\n"
                                    "<meta http-equiv=\"refresh\" content=\"5,https://www.example.com/\">\r\n"
                                    "<meta name=\"editor\" content=\"glyphweaver\">\r\n"
                                    "<meta http-equiv=\"Set-Cookie\" content=\"id=7; expires=Friday, 31-Dec-02 "
                                    "23:59:59 GMT; path=/\">\r\n";
        // The comparison is on UTF-8 bytes, so any difference, whitespace included, fails.
        QCOMPARE(assistants::meta_text(o).toUtf8(), expected);
    }

    // A quote in any field is written as &quot; so that it cannot end the content value; every other
    // character goes in as typed.
    void quotesInValues_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("line");
        // The type column is the index into ticked and values. The expected line leaves out its
        // CRLF, which the test appends.
        QTest::newRow("author") << 0 << " Ada \"the\" first "
                                << "<meta name=\"author\" content=\"Ada &quot;the&quot; first\">";
        QTest::newRow("description") << 1 << "a\"b"
                                     << "<meta name=\"description\" content=\"a&quot;b\"> ";
        // "&" and "<" become references while ">", the apostrophes and "%1" stay literal.
        QTest::newRow("keywords, markup and other characters")
            << 2 << "a&b, <c>, 'd', %1"
            << "<meta name=\"keywords\" content=\"a&amp;b, &lt;c>, 'd', %1\">";
        QTest::newRow("expires") << 6 << "\""
                                 << "<meta http-equiv=\"expires\" content=\"&quot;\">";
        QTest::newRow("refresh url") << 7 << "x.html?q=\"a\""
                                     << "<meta http-equiv=\"refresh\" content=\"5,x.html?q=&quot;a&quot;\">";
        QTest::newRow("editor") << 8 << "glyph\"weaver"
                                << "<meta name=\"editor\" content=\"glyph&quot;weaver\">";
        QTest::newRow("cookie value") << 9 << "id=\"7\""
                                      << "<meta http-equiv=\"Set-Cookie\" content=\"id=&quot;7&quot;; expires=Friday, "
                                         "31-Dec-02 23:59:59 GMT; path=/\">";
    }
    void quotesInValues() {
        QFETCH(int, type);
        QFETCH(QString, value);
        QFETCH(QString, line);
        MetaOptions o = EditorOnly();
        // Unticks the editor so that only the row's own type writes a line.
        o.ticked[assistants::kMetaEditorType] = false;
        o.ticked[type] = true;
        o.values[type] = value;
        QCOMPARE(assistants::meta_text(o), line + QStringLiteral("\r\n"));
    }

    // The seconds and the cookie expiry are escaped like the values. Values 7 and 9 are empty
    // here, so nothing follows the refresh comma and the cookie line starts with "; ".
    void quotesInRefreshSecondsAndCookieExpiry() {
        MetaOptions o = EditorOnly();
        o.ticked[assistants::kMetaEditorType] = false;
        o.ticked[7] = true;
        o.ticked[9] = true;
        o.seconds = QStringLiteral("5\"");
        o.values[assistants::kMetaCookieExpiry] = QStringLiteral("\"never\"");
        QCOMPARE(
            assistants::meta_text(o),
            QStringLiteral("<meta http-equiv=\"refresh\" content=\"5&quot;,\">\r\n"
                           "<meta http-equiv=\"Set-Cookie\" content=\"; expires=&quot;never&quot;; path=/\">\r\n"));
    }

    // One typed name in every field of every type: each value carries it with `&` and `<` as
    // references, and the lines validate in a document's head.
    void markupInEveryField_data() {
        // Supplies the typed and inAttribute columns that markupInEveryField fetches.
        typed_markup::AttributeRows();
    }
    void markupInEveryField() {
        QFETCH(QString, typed);
        QFETCH(QString, inAttribute);
        MetaOptions o;
        o.ticked.fill(true);
        // Filling every value also fills the cookie-expiry slot, which appears as the second @ of
        // the Set-Cookie line.
        o.values.fill(typed);
        o.seconds = typed;
        // Each @ marks a place where the escaped name must land. All of them are replaced with
        // inAttribute below.
        QString expected = QStringLiteral("<meta name=\"author\" content=\"@\">\r\n"
                                          "<meta name=\"description\" content=\"@\"> \r\n"
                                          "<meta name=\"keywords\" content=\"@\">\r\n"
                                          "<meta name=\"date\" content=\"@\">\r\n"
                                          "<meta name=\"robots\" content=\"@\">\r\n"
                                          "<meta name=\"charset\" content=\"@\">\r\n"
                                          "<meta http-equiv=\"expires\" content=\"@\">\r\n"
                                          "<meta http-equiv=\"refresh\" content=\"@,@\">\r\n"
                                          "<meta name=\"editor\" content=\"@\">\r\n"
                                          "<meta http-equiv=\"Set-Cookie\" content=\"@; expires=@; path=/\">\r\n");
        expected.replace(QLatin1Char('@'), inAttribute);
        const QString text = assistants::meta_text(o);
        QCOMPARE(text, expected);
        // The lines go into the head of a Strict document with a one-paragraph body, and the
        // validator must report no errors.
        const QString errors = html_validator::Errors(
            html_validator::Document(html_validator::DocType::Strict, QStringLiteral("<P>x</P>"), text));
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    }

    void refreshWithoutUrl() {
        // The refresh URL at index 7 stays empty, so the line ends its content with "5," and
        // nothing after the comma.
        MetaOptions o = EditorOnly();
        o.ticked[assistants::kMetaEditorType] = false;
        o.ticked[7] = true;
        QCOMPARE(assistants::meta_text(o), QStringLiteral("<meta http-equiv=\"refresh\" content=\"5,\">\r\n"));
    }
};

QTEST_GUILESS_MAIN(tst_meta_text)
#include "tst_meta_text.moc"
