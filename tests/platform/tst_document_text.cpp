// Documents keep their bytes: encoding, byte-order mark and line ends are kept as read.
#include "platform/document_text.h"

#include <QtTest>

class tst_document_text : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<bool>("bom");
        QTest::addColumn<bool>("crlf"); // the document's own line end is CR LF (else LF)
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
        QTest::newRow("two marks: the second is text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << QStringLiteral("\uFEFFx") << true << true << false;
        QTest::newRow("UTF-8 cut short at the end")
            << QByteArray("a\xC3") << QStringLiteral("a\u00C3") << false << false << false;
        QTest::newRow("plain ASCII, no line end")
            << QByteArray("class A {}") << QStringLiteral("class A {}") << true << false << false;
        QTest::newRow("empty") << QByteArray() << QString() << true << false << false;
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
        QCOMPARE(d.format.lineEnd, crlf || noLineEnd ? LineEnd::CrLf : LineEnd::Lf);
        QVERIFY(d.otherLineEnds.isEmpty());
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

    void newDocumentsAreUtf8WithCrLf() {
        const QByteArray bytes = EncodeDocument(QStringLiteral("\u00E4\n"), NewDocumentFormat());
        QCOMPARE(bytes, QByteArray("\xC3\xA4\r\n"));
    }
};

QTEST_MAIN(tst_document_text)
#include "tst_document_text.moc"
