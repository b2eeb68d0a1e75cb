// Painting pixel files into picture boxes: every record but the last, points outside ignored.
#include "platform/picture_box.h"
#include "shell/pixel_pictures.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QColor kBack(0x10, 0x20, 0x30);

QByteArray points(const QList<PointRecord>& list) {
    QByteArray out;
    for (const PointRecord& p : list)
        out += p.encode();
    return out;
}

} // namespace

class tst_pixel_pictures : public QObject {
    Q_OBJECT

private slots:
    void recordLayout() {
        // X, Y and Color as little-endian 32-bit integers, the colour with red in the low byte.
        const PointRecord p{0x01020304, -2, 0x00A0B0C0};
        QCOMPARE(p.encode(), QByteArray::fromHex("04030201feffffffc0b0a000"));
        const PointRecord back = PointRecord::decode(p.encode());
        QCOMPARE(back.X, p.X);
        QCOMPARE(back.Y, p.Y);
        QCOMPARE(back.Color, p.Color);
    }

    // Which of the file's points are painted; the red, green and blue records sit at (1,1), (2,2), (3,3).
    void paint_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QPoint>>("painted");
        QTest::addColumn<QList<QPoint>>("background");
        const PointRecord red{1, 1, 0x0000FF}, green{2, 2, 0x00FF00}, blue{3, 3, 0xFF0000};
        const QPoint a(1, 1), b(2, 2), c(3, 3);
        QTest::newRow("empty file") << QByteArray() << QList<QPoint>{} << QList<QPoint>{a};
        QTest::newRow("one record paints nothing") << points({red}) << QList<QPoint>{} << QList<QPoint>{a};
        QTest::newRow("two records paint the first only")
            << points({red, green}) << QList<QPoint>{a} << QList<QPoint>{b};
        QTest::newRow("last record is never painted")
            << points({red, green, blue}) << QList<QPoint>{a, b} << QList<QPoint>{c};
        // (length / 12) - 1 rounded half to even: 2.5 records paint 2, 3.5 records paint 2 as well.
        QTest::newRow("two and a half records")
            << points({red, green, blue}).left(30) << QList<QPoint>{a, b} << QList<QPoint>{c};
        QTest::newRow("three and a half records")
            << points({red, green, blue, red}).left(42) << QList<QPoint>{a, b} << QList<QPoint>{c};
        QTest::newRow("one and a half records") << points({red, green}).left(18) << QList<QPoint>{} << QList<QPoint>{a};
    }
    void paint() {
        QFETCH(QByteArray, file);
        QFETCH(QList<QPoint>, painted);
        QFETCH(QList<QPoint>, background);
        TempProgramFolder prog;
        QVERIFY(prog.writeFile(QStringLiteral("File0001.dat"), file));
        PictureBox box;
        box.resize(20, 10);
        box.setBackColor(kBack);
        int calls = 0;
        pixel_pictures::PaintPixelFile(QStringLiteral("File0001.dat"), box, [&calls] { ++calls; });
        const QHash<QPoint, QColor> colours{
            {QPoint(1, 1), Qt::red}, {QPoint(2, 2), Qt::green}, {QPoint(3, 3), Qt::blue}};
        for (const QPoint& p : painted)
            QCOMPARE(box.Point(p.x(), p.y()), colours[p]);
        for (const QPoint& p : background)
            QCOMPARE(box.Point(p.x(), p.y()), kBack);
        QCOMPARE(calls, painted.size());
    }

    void pointsOutsideAreIgnored() {
        TempProgramFolder prog;
        const QList<PointRecord> list{{-1, 0, 0x0000FF},      {0, -1, 0x0000FF}, {20, 0, 0x0000FF}, {0, 10, 0x0000FF},
                                      {5000, 5000, 0x0000FF}, {4, 4, 0x00FF00},  {0, 0, 0}};
        QVERIFY(prog.writeFile(QStringLiteral("File0002.dat"), points(list)));
        PictureBox box;
        box.resize(20, 10);
        box.setBackColor(kBack);
        pixel_pictures::PaintPixelFile(QStringLiteral("File0002.dat"), box);
        QCOMPARE(box.Point(4, 4), QColor(Qt::green));
        for (const QPoint& corner : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9)})
            QCOMPARE(box.Point(corner.x(), corner.y()), kBack);
    }

    void missingFilePaintsNothing() {
        TempProgramFolder prog;
        PictureBox box;
        box.resize(8, 8);
        box.setBackColor(kBack);
        const QImage before = box.Image().copy();
        QString refusal;
        QVERIFY(!pixel_pictures::PaintPixelFile(QStringLiteral("File0009.dat"), box, {}, &refusal));
        QCOMPARE(box.Image(), before);
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal)); // a missing file is no fault to report
    }

    // A file that is there but is no regular file, or far longer than its picture can need, is refused
    // unread: nothing painted, no point visited, and the refusal names the file exactly, though its
    // folder's name holds "%1". A 1 GB file would otherwise be painted point by point, events run after
    // each, for minutes.
    void refusedFilesAreNotRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<bool>("painted");
        // The box is 20 x 10: 200 points, twice that and the unpainted last record at most.
        const qint64 bound = (2 * 200 + 1) * 12;
        QTest::newRow("at the bound") << "file" << bound << true;
        QTest::newRow("one byte past the bound") << "file" << bound + 1 << false;
        QTest::newRow("1 GB sparse") << "sparse" << (qint64(1) << 30) << false;
        QTest::newRow("FIFO") << "fifo" << qint64(0) << false;
        QTest::newRow("folder") << "folder" << qint64(0) << false;
    }
    void refusedFilesAreNotRead() {
        QFETCH(QString, kind);
        QFETCH(qint64, length);
        QFETCH(bool, painted);
        TempProgramFolder prog(QStringLiteral("x%1y%2%3-XXXXXX"));
        const QString path = prog.filePath(QStringLiteral("File0009.dat"));
        const QByteArray first = points({{1, 1, 0x0000FF}});
        if (kind == u"file") {
            QVERIFY(prog.writeFile(QStringLiteral("File0009.dat"), first + QByteArray(length - first.size(), '\0')));
        } else if (kind == u"sparse") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(first), qint64(first.size()));
            QVERIFY(f.resize(length));
        } else if (kind == u"fifo") {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else {
            QVERIFY(QDir().mkdir(path));
        }
        PictureBox box;
        box.resize(20, 10);
        box.setBackColor(kBack);
        QCOMPARE(pixel_pictures::MaxPixelFileBytes(box), qint64((2 * 200 + 1) * 12));
        int calls = 0;
        QString refusal;
        QElapsedTimer clock;
        clock.start();
        const bool result = pixel_pictures::PaintPixelFile(
            QStringLiteral("File0009.dat"), box, [&calls] { ++calls; }, &refusal);
        QVERIFY2(clock.elapsed() < 2000, "the file was read");
        QCOMPARE(result, painted);
        QCOMPARE(box.Point(1, 1) == QColor(Qt::red), painted);
        if (painted) {
            QVERIFY(refusal.isEmpty());
        } else {
            QCOMPARE(calls, 0);
            QVERIFY2(refusal.contains(path), qPrintable(refusal));
        }
    }

    // The pictures the build installs fit the boxes they are painted into, with room to spare.
    void installedFilesFitTheirBoxes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("box");
        // The designed sizes of the boxes the files are painted into, in pixels.
        QTest::newRow("File0007.dat") << "File0007.dat" << QSize(13, 13);
        QTest::newRow("File0009.dat") << "File0009.dat" << QSize(27, 50);
        QTest::newRow("File0006.dat") << "File0006.dat" << QSize(53, 50);
    }
    void installedFilesFitTheirBoxes() {
        QFETCH(QString, file);
        QFETCH(QSize, box);
        TempProgramFolder prog;
        if (!prog.installBuiltFile(file)) QSKIP("the build has no such file");
        PictureBox target;
        target.resize(box);
        QString refusal;
        QVERIFY2(pixel_pictures::PaintPixelFile(file, target, {}, &refusal), qPrintable(refusal));
    }
};

QTEST_MAIN(tst_pixel_pictures)
#include "tst_pixel_pictures.moc"
