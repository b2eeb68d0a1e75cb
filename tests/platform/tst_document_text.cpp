// Documents keep their bytes: encoding, byte-order mark and line ends are kept as read.
#include "platform/document_text.h"

#include <QtTest>

// Checks that DecodeDocument turns a file's bytes into text plus a DocumentFormat (encoding,
// byte-order mark, line end) and a list of deviating line ends, and that EncodeDocument rebuilds
// the very same bytes from that text and format. It also checks that DeclaredCharset finds a meta
// charset near the start of a page and that EncodingOfCharset maps its name to an encoding.
// FollowDeclaration is tested to switch only a new or following document's format to the declared
// encoding. WithCharacterReferences is tested to turn characters the page cannot hold into numeric
// references.
class tst_document_text : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<bool>("crlf"); // the document's own line end is CR LF (else LF)
        // Expected text shared by the UTF-8 and Windows-1252 rows: ä is C3 A4 in UTF-8 but E4 in
        // the code page, and € is E2 82 AC against 80.
        const QString umlauts = QStringLiteral("<p>\u00E4\u00F6\u00FC \u20AC</p>\n<br>\n");
        QTest::newRow("UTF-8, LF") << QByteArray("<p>\xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC</p>\n<br>\n") << umlauts
                                   << true << false << false;
        QTest::newRow("UTF-8, CR LF") << QByteArray("<p>\xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC</p>\r\n<br>\r\n")
                                      << umlauts << true << false << true;
        QTest::newRow("UTF-8 with mark, CR LF")
            << QByteArray("\xEF\xBB\xBF<p>\xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC</p>\r\n<br>\r\n") << umlauts << true
            << true << true;
        QTest::newRow("UTF-8 with mark, LF")
            << QByteArray("\xEF\xBB\xBFx\ny") << QStringLiteral("x\ny") << true << true << false;
        QTest::newRow("Windows-1252, CR LF")
            << QByteArray("<p>\xE4\xF6\xFC \x80</p>\r\n<br>\r\n") << umlauts << false << false << true;
        QTest::newRow("Windows-1252, LF")
            << QByteArray("<p>\xE4\xF6\xFC \x80</p>\n<br>\n") << umlauts << false << false << false;
        // Mark bytes in front of text that is not UTF-8 are three characters of the code page.
        QTest::newRow("mark before Windows-1252")
            << QByteArray("\xEF\xBB\xBF\xE4") << QStringLiteral("\u00EF\u00BB\u00BF\u00E4") << false << false << false;
        // Only the first mark counts as the mark; the second decodes to U+FEFF in the text, so
        // encoding writes mark plus that character and yields both again.
        QTest::newRow("two marks: the second is text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringLiteral("\uFEFFx") << true << true << false;
        // The trailing C3 lacks its continuation byte, so the whole file is not UTF-8 and falls
        // back to the code page, where C3 is Ã.
        QTest::newRow("UTF-8 cut short at the end")
            << QByteArray("a\xC3") << QStringLiteral("a\u00C3") << false << false << false;
        // Pure ASCII counts as UTF-8; having no line end, it expects CrLf by the rule below.
        QTest::newRow("plain ASCII, no line end")
            << QByteArray("class A {}") << QStringLiteral("class A {}") << true << false << false;
        QTest::newRow("empty") << QByteArray() << QString() << true << false << false;
        // The literal is split because b is a hex digit and would otherwise extend the \xA0
        // escape.
        QTest::newRow("non-breaking space") << QByteArray("a\xC2\xA0"
                                                          "b")
                                            << QStringLiteral("a\u00A0b") << true << false << false;
    }
    void roundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, utf8);
        QFETCH(bool, bom);
        QFETCH(bool, crlf);
        const DecodedDocument d = DecodeDocument(bytes);
        // A document whose line ends are all CR LF keeps them in the text: the text box reads them so.
        const QString lines = QString(d.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(lines, text);
        QCOMPARE(d.format.encoding == DocumentFormat::Encoding::Utf8, utf8);
        QCOMPARE(d.format.byteOrderMark, bom);
        const bool noLineEnd = !text.contains(u'\n');
        // With no line end to read, the format takes CrLf, the same as a new document.
        QCOMPARE(d.format.lineEnd, crlf || noLineEnd ? LineEnd::CrLf : LineEnd::Lf);
        QVERIFY(d.otherLineEnds.isEmpty());
        // The folded text plus the format must restore CR LF and the mark exactly.
        QCOMPARE(EncodeDocument(lines, d.format), bytes);
    }

    // Line ends other than the first one's kind are listed by line; the text has one "\n" for each.
    void otherLineEnds() {
        const DecodedDocument d = DecodeDocument(QByteArray("a\rb\nc\r\r\nd\xE2\x80\xA9" "e\r"));
        QCOMPARE(d.text, QStringLiteral("a\nb\nc\n\nd\ne\n"));
        QCOMPARE(d.format.lineEnd, LineEnd::Cr);
        const QList<OtherLineEnd> expected = {
            {1, LineEnd::Lf}, {3, LineEnd::CrLf}, {4, LineEnd::ParagraphSeparator}};
        QCOMPARE(d.otherLineEnds, expected);
    }

    // A new format writes UTF-8 without a mark and turns "\n" into CR LF.
    void newDocumentsAreUtf8WithCrLf() {
        const QByteArray bytes = EncodeDocument(QStringLiteral("\u00E4\n"), NewDocumentFormat());
        QCOMPARE(bytes, QByteArray("\xC3\xA4\r\n"));
    }

    // What a text declares: the charset of its first <meta> that names one, in either form, as
    // browsers read the start of a page.
    void declaredCharset_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<int>("encoding"); // -1: none a document is written in
        // The enum values go into an int column so that -1 can mean no encoding.
        const int cp1252 = int(DocumentFormat::Encoding::Windows1252), utf8 = int(DocumentFormat::Encoding::Utf8);
        const QString http = QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">");
        QTest::newRow("the templates' own") << http.arg("iso-8859-1") << "iso-8859-1" << cp1252;
        // The charset comes back lower-cased and trimmed, even from upper-case, unquoted
        // attributes with blanks.
        QTest::newRow("upper case, blanks")
            << "<META HTTP-EQUIV=Content-Type CONTENT='text/html;CHARSET = ISO-8859-1 '>"
            << "iso-8859-1" << cp1252;
        QTest::newRow("windows-1252") << http.arg("windows-1252") << "windows-1252" << cp1252;
        QTest::newRow("latin1") << http.arg("latin1") << "latin1" << cp1252;
        // iso-8859-1, windows-1252, latin1 and us-ascii all map to the code page.
        QTest::newRow("us-ascii") << http.arg("us-ascii") << "us-ascii" << cp1252;
        QTest::newRow("HTML 5 form, utf-8") << "<meta charset=\"utf-8\">"
                                            << "utf-8" << utf8;
        // Without quotes the slash becomes part of the name, and "utf-8/" maps to nothing.
        QTest::newRow("an unquoted value runs on to the slash") << "<meta charset=UTF-8/>"
                                                                << "utf-8/" << -1;
        QTest::newRow("latin-9 is another code page") << http.arg("iso-8859-15") << "iso-8859-15" << -1;
        QTest::newRow("koi8-r") << http.arg("koi8-r") << "koi8-r" << -1;
        QTest::newRow("no declaration") << "<html><head><title>x</title></head>"
                                        << "" << -1;
        QTest::newRow("a meta without one first")
            << "<meta name=\"author\" content=\"A\">\n<meta charset=\"windows-1252\">"
            << "windows-1252" << cp1252;
        QTest::newRow("not a meta tag") << "<metadata charset=\"latin1\">"
                                        << "" << -1;
        QTest::newRow("a name ending in charset") << "<meta name=\"x-charset=latin1\">"
                                                  << "" << -1;
        QTest::newRow("outside a tag") << "<p>charset=latin1</p>"
                                       << "" << -1;
        // A tag beginning at offset kDeclarationReach is not found, while one beginning a
        // character earlier is, even though it ends past the reach.
        QTest::newRow("beyond the reach") << QString(kDeclarationReach, u' ') + http.arg("iso-8859-1") << "" << -1;
        QTest::newRow("begun just within the reach")
            << QString(kDeclarationReach - 1, u' ') + http.arg("iso-8859-1") << "iso-8859-1" << cp1252;
    }
    void declaredCharset() {
        QFETCH(QString, text);
        QFETCH(QString, charset);
        QFETCH(int, encoding);
        QCOMPARE(DeclaredCharset(text), charset);
        const std::optional<DocumentFormat::Encoding> e = EncodingOfCharset(charset);
        QCOMPARE(e ? int(*e) : -1, encoding);

        // A new document follows the declaration; one that declares nothing written here stays UTF-8.
        const DocumentFormat followed = FollowDeclaration(text, NewDocumentFormat());
        // With no known encoding declared, a new document keeps UTF-8.
        QCOMPARE(followed.encoding, e ? *e : DocumentFormat::Encoding::Utf8);
        QCOMPARE(followed.lineEnd, LineEnd::CrLf);
        QVERIFY(!followed.byteOrderMark);
        // The flag marks the format as one that later declarations may change again.
        QVERIFY(followed.followsDeclaration);
        // A document read from a file keeps what its bytes gave it.
        DocumentFormat read = DecodeDocument(QByteArray("\xEF\xBB\xBFx")).format;
        // The read format carries a mark and came from bytes, so no declaration alters it.
        QCOMPARE(FollowDeclaration(text, read), read);
    }

    // A following document declared UTF-8 again leaves Windows-1252.
    void followsADeclarationBackToUtf8() {
        const DocumentFormat page = FollowDeclaration(u"<meta charset=latin1>", NewDocumentFormat());
        QCOMPARE(page.encoding, DocumentFormat::Encoding::Windows1252);
        // Following a declaration works both ways, and a page without one keeps its current
        // format.
        QCOMPARE(FollowDeclaration(u"<meta charset=utf-8>", page).encoding, DocumentFormat::Encoding::Utf8);
        QCOMPARE(FollowDeclaration(u"<p>no declaration</p>", page), page);
    }

    // Characters that Windows-1252 lacks become character references; every other character stays.
    void characterReferences_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("referenced");
        QTest::newRow("all in the code page")
            << QStringLiteral("\u00E9\u20AC <p>\n") << QStringLiteral("\u00E9\u20AC <p>\n");
        // Ω is U+03A9, decimal 937, so the reference uses the decimal code point.
        QTest::newRow("omega") << QStringLiteral("\u03A9mega\n") << QStringLiteral("&#937;mega\n");
        // The surrogate pair of U+1F600 becomes a single reference, 128512, not two.
        QTest::newRow("beyond the basic plane, whole")
            << QStringLiteral("a\U0001F600b") << QStringLiteral("a&#128512;b");
        // U+2029 is not in the code page but stays as a line end, like CR LF.
        QTest::newRow("line ends stay") << QStringLiteral("a\r\n\u2029b") << QStringLiteral("a\r\n\u2029b");
    }
    void characterReferences() {
        QFETCH(QString, text);
        QFETCH(QString, referenced);
        const DocumentFormat page = FollowDeclaration(u"<meta charset=latin1>", NewDocumentFormat());
        QCOMPARE(WithCharacterReferences(text, page), referenced);
        // After referencing, nothing is left that the code page cannot store.
        QVERIFY(Unencodable(WithCharacterReferences(text, page), page).isEmpty());
        QCOMPARE(WithCharacterReferences(text, NewDocumentFormat()), text); // UTF-8 holds them all
    }
};

// QTEST_MAIN supplies main, running each private slot with its _data rows; the moc include is
// needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(tst_document_text)
#include "tst_document_text.moc"
