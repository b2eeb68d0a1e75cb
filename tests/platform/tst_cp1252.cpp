// The single-byte code page of the record files and of documents that are not UTF-8.
#include "platform/cp1252.h"

#include <QtTest>

class tst_cp1252 : public QObject {
    Q_OBJECT

private slots:
    void everyByteSurvivesARoundTrip() {
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        const QString text = cp1252::decode(all);
        QCOMPARE(text.size(), 256);
        QVERIFY(cp1252::canEncode(text));
        QCOMPARE(cp1252::encode(text), all);
    }

    void mappings_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("blank") << 0x20 << 0x0020;
        QTest::newRow("euro") << 0x80 << 0x20AC;
        QTest::newRow("low double quote") << 0x84 << 0x201E;
        QTest::newRow("undefined 0x81 kept as C1") << 0x81 << 0x0081;
        QTest::newRow("trade mark") << 0x99 << 0x2122;
        QTest::newRow("Y with diaeresis") << 0x9F << 0x0178;
        QTest::newRow("non-breaking space") << 0xA0 << 0x00A0;
        QTest::newRow("sharp s") << 0xDF << 0x00DF;
        QTest::newRow("y with diaeresis") << 0xFF << 0x00FF;
    }
    void mappings() {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        const QByteArray b(1, static_cast<char>(byte));
        QCOMPARE(cp1252::decode(b), QString(QChar(unicode)));
        QCOMPARE(cp1252::encode(QString(QChar(unicode))), b);
    }

    void unmappableCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("Greek") << QStringLiteral("a\u03B1b") << QByteArray("a?b");
        QTest::newRow("C1 control that the page replaces") << QStringLiteral("\u0080") << QByteArray("?");
        QTest::newRow("CJK") << QStringLiteral("\u4E2D") << QByteArray("?");
    }
    void unmappableCharacters() {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        QCOMPARE(cp1252::encode(text), encoded);
        QVERIFY(!cp1252::canEncode(text));
    }

    // What a message names when a text cannot be stored: each character once, in order of first use,
    // a character beyond the basic plane whole.
    void unencodableCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("named");
        QTest::newRow("all storable") << QStringLiteral("/tmp/data-é€") << QString();
        QTest::newRow("Greek, twice") << QStringLiteral("/tmp/Ωmega-Ω") << QStringLiteral("Ω");
        QTest::newRow("in order of first use") << QStringLiteral("中/aα/中") << QStringLiteral("中α");
        QTest::newRow("beyond the basic plane") << QStringLiteral("x😀y") << QStringLiteral("😀");
    }
    void unencodableCharacters() {
        QFETCH(QString, text);
        QFETCH(QString, named);
        QCOMPARE(cp1252::unencodable(text), named);
        QCOMPARE(cp1252::canEncode(text), named.isEmpty());
    }

    // The characters as a message shows them: each in double quotes, a character beyond the basic plane
    // whole.
    void quotedCharacters() {
        QCOMPARE(cp1252::quoted(QString()), QString());
        QCOMPARE(cp1252::quoted(QStringLiteral("中α😀")), QStringLiteral("\"中\" \"α\" \"😀\""));
    }
};

QTEST_MAIN(tst_cp1252)
#include "tst_cp1252.moc"
