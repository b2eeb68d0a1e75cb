// The preview's scale and place, its size text, tooltip and caption rules.
#include "imagebrowser/image_preview.h"

#include <QtTest>

using namespace image_preview;

class tst_image_preview : public QObject {
    Q_OBJECT
private slots:
    // Rows fit each picture into a 200 x 200 area. The expected place is centred across and five
    // pixels above centre down, e.g. landscape x = (200-180)/2 = 10, y = (200-134)/2-5 = 28. The
    // percent follows the width, e.g. 180/640 gives 28 and 180/40 gives 450.
    void fit_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("landscape") << QSize(640, 480) << 180 << 134 << 28 << QPoint(10, 28);
        QTest::newRow("portrait") << QSize(300, 600) << 90 << 180 << 30 << QPoint(55, 5);
        QTest::newRow("square uses the height") << QSize(100, 100) << 180 << 180 << 180 << QPoint(10, 5);
        QTest::newRow("small is enlarged") << QSize(40, 20) << 180 << 90 << 450 << QPoint(10, 50);
    }
    void fit() {
        QFETCH(QSize, picture);
        const Fit f = FitPicture(picture.width(), picture.height(), 200, 200);
        QTEST(f.width, "width");
        QTEST(f.height, "height");
        QTEST(f.percent, "percent");
        QTEST(QPoint(f.x, f.y), "place");
    }

    // A 0 x 0 picture must fit to 0 x 0; its place and percent are not checked.
    void fitOfNothing() {
        const Fit f = FitPicture(0, 0, 200, 200);
        QCOMPARE(f.width, 0);
        QCOMPARE(f.height, 0);
    }

    // Below 1024 the size is in bytes, above it in whole kb with the fraction dropped (1536/1024
    // gives 1). No larger unit is used: 5 GiB stays 5242880 kb, which needs qint64.
    void sizeText_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "0 bytes";
        QTest::newRow("1023 bytes") << qint64(1023) << "1023 bytes";
        QTest::newRow("1 kb") << qint64(1024) << "1 kb";
        QTest::newRow("fraction dropped") << qint64(1536) << "1 kb";
        QTest::newRow("large") << qint64(5) * 1024 * 1024 * 1024 << "5242880 kb";
    }
    void sizeText() {
        QFETCH(qint64, bytes);
        QTEST(SizeText(bytes), "text");
    }

    // The first two arguments appear in order as "480x640", and 2048 bytes follow the same kb rule
    // as SizeText.
    void tooltips() {
        QCOMPARE(Tooltip(480, 640, 2048), QStringLiteral("Height/Width: 480x640   Size: 2 kb"));
        QCOMPARE(UnreadableTooltip(1023), QStringLiteral("Size: 1023 bytes"));
    }

    // Head keeps 30 characters and then adds "..."; Tail keeps up to 33 and otherwise shows "..."
    // and the last 33 (mid(1, 33) of 34).
    void captions_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("shown"); // of a path of 'a' .. 'z' repeated
        const QString abc = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
        QTest::newRow("head: 30 whole") << 30 << int(CaptionRule::Head) << abc.left(30);
        QTest::newRow("head: 31 cut") << 31 << int(CaptionRule::Head) << abc.left(30) + "...";
        QTest::newRow("tail: 33 whole") << 33 << int(CaptionRule::Tail) << abc.left(33);
        QTest::newRow("tail: 34 cut") << 34 << int(CaptionRule::Tail) << "..." + abc.mid(1, 33);
    }
    void captions() {
        QFETCH(int, length);
        QFETCH(int, rule);
        // Lengths above 36 cannot be built from this string.
        const QString path = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789").left(length);
        QTEST(Caption(path, static_cast<CaptionRule>(rule)), "shown");
    }
};

QTEST_APPLESS_MAIN(tst_image_preview)
#include "tst_image_preview.moc"
