// The image assistant's window: the open dialog and the measurement from the picture's header (a
// picture that cannot be read leaves no size behind), the enabling rules, and Esc belonging to
// "Open ...".
#include "../imagebrowser/jpeg_fixtures.h"
#include "../imagebrowser/picture_fixtures.h"
#include "assistants/frmInsertImage.h"
#include "fifo_watchdog.h"
#include "platform/common_dialog.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QImage>
#include <QtTest>

namespace {

// A GIF of 30000 x 20000 pixels (far beyond what the picture loader would allocate) without its pixels.
QByteArray HugeGif() {
    QByteArray b("GIF89a");
    const auto put16 = [&b](quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); };
    put16(30000);
    put16(20000);
    b.append(3, '\0').append(',');
    put16(0);
    put16(0);
    put16(30000);
    put16(20000);
    b.append('\0').append(';');
    return b;
}

} // namespace

class tst_frmInsertImage : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

    static frmInsertImage* Load() { return Forms<frmInsertImage>::holder().get(); }

    void choose(frmInsertImage* d, const QString& path) {
        dialog_seam::QueueFile(path);
        d->cmdSelectImage->click();
    }

private slots:
    void initTestCase() { test_support::ScriptAllSeams(); }
    void cleanup() { Forms<frmInsertImage>::holder().Unload(); }

    void initialState() {
        frmInsertImage* d = Load();
        QVERIFY(d->optImageSource[0]->isChecked() && d->optImageDimensions[0]->isChecked());
        QVERIFY(d->optMeasurement[0]->isChecked() && d->optBorder[0]->isChecked());
        QVERIFY(!d->fraImageDimensions->isEnabled());
        QVERIFY(d->txtAlternativeText->isEnabled() && d->optBorder[1]->isEnabled() && d->txtBorderThick->isEnabled());
        QVERIFY(d->txtSelectImage->isReadOnly());
        QCOMPARE(d->optImageDimensions[0]->text(), QStringLiteral("Normal Sized"));
    }

    void openMeasuresThePicture() {
        const QString png = prog.filePath(QStringLiteral("logo.png"));
        QImage img(40, 30, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(png));
        frmInsertImage* d = Load();
        choose(d, png);
        QCOMPARE(dialog_seam::History().last().title, QStringLiteral("Select Image"));
        QCOMPARE(dialog_seam::History().last().filter,
                 QStringLiteral("(*.jpg;*.jpeg;*.gif;*.png)|*.jpg;*.jpeg;*.gif;*.png"));
        QCOMPARE(d->txtSelectImage->text(), png);
        QVERIFY(d->fraImageDimensions->isEnabled());
        QCOMPARE(d->optImageDimensions[0]->text(), QStringLiteral("Normal Sized  (Height: 30 Width: 40)"));
        QCOMPARE(assistants::image_text(d->Options()),
                 QStringLiteral("<img src=\"%1\" height=\"30\" width=\"40\" border=0>").arg(png));

        // A later cancelled dialog changes nothing.
        dialog_seam::QueueCancel();
        d->cmdSelectImage->click();
        QCOMPARE(d->txtSelectImage->text(), png);
        QCOMPARE(d->optImageDimensions[0]->text(), QStringLiteral("Normal Sized  (Height: 30 Width: 40)"));

        // A file that is no picture takes the source but leaves no size behind.
        const QString bad = prog.filePath(QStringLiteral("broken.png"));
        QVERIFY(prog.writeFile(QStringLiteral("broken.png"), "not a picture"));
        choose(d, bad);
        QCOMPARE(d->txtSelectImage->text(), bad);
        QCOMPARE(d->optImageDimensions[0]->text(), QStringLiteral("Normal Sized"));
        QCOMPARE(assistants::image_text(d->Options()), QStringLiteral("<img src=\"%1\" border=0>").arg(bad));
    }

    // A named pipe typed as the picture is not a picture file: it is taken as the source but not
    // measured, and choosing it does not wait for a writer.
    void aPipeIsNotWaitedOn() {
        const QString pipe = prog.filePath(QStringLiteral("pipe.png"));
        FifoWatchdog fifo(pipe);
        QVERIFY(fifo.made());
        frmInsertImage* d = Load();
        QElapsedTimer clock;
        clock.start();
        choose(d, pipe);
        QVERIFY2(clock.elapsed() < FifoWatchdog::kReleaseAfterMs / 2, "waited for a writer");
        QCOMPARE(d->txtSelectImage->text(), pipe);
        QVERIFY(d->fraImageDimensions->isEnabled());
        QCOMPARE(d->optImageDimensions[0]->text(), QStringLiteral("Normal Sized"));
        QCOMPARE(assistants::image_text(d->Options()), QStringLiteral("<img src=\"%1\" border=0>").arg(pipe));
        QVERIFY(!frmInsertImage::MeasurePicture(QStringLiteral("/dev/zero")).has_value());
    }

    // The size as the picture is shown. A JPEG stored 600 x 300: its Exif orientation says how it is shown;
    // orientations 5 to 8 turn it on its side, so the caption and the tag give it 300 wide and 600 high,
    // the others keep its stored size. A bitmap stored top-down (its header declares a negative height) is
    // as high as one stored bottom-up.
    void measuredAsShown_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("shown");
        const QByteArray jpeg = jpeg_fixtures::JpegOf(jpeg_fixtures::Solid(600, 300, Qt::darkGreen), false);
        const QSize stored(600, 300);
        QTest::newRow("JPEG, no orientation") << jpeg << "photo.jpg" << stored;
        const QList<std::tuple<quint16, const char*, QSize>> orientations = {
            {1, "upright", stored},
            {2, "mirrored", stored},
            {3, "upside down", stored},
            {4, "flipped", stored},
            {5, "mirrored and turned", stored.transposed()},
            {6, "turned right", stored.transposed()},
            {7, "flipped and turned", stored.transposed()},
            {8, "turned left", stored.transposed()},
        };
        for (const auto& [orientation, how, shown] : orientations)
            QTest::addRow("JPEG, orientation %d %s", orientation, how)
                << jpeg_fixtures::WithOrientation(jpeg, orientation) << "photo.jpg" << shown;
        QTest::newRow("BMP bottom-up") << picture_fixtures::HalvesBmp(640, 480, false) << "scan.bmp" << QSize(640, 480);
        QTest::newRow("BMP top-down") << picture_fixtures::HalvesBmp(640, 480, true) << "scan.bmp" << QSize(640, 480);
    }
    void measuredAsShown() {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QFETCH(QSize, shown);
        QVERIFY(prog.writeFile(name, file));
        frmInsertImage* d = Load();
        choose(d, prog.filePath(name));
        QCOMPARE(d->optImageDimensions[0]->text(),
                 QStringLiteral("Normal Sized  (Height: %1 Width: %2)").arg(shown.height()).arg(shown.width()));
        QCOMPARE(assistants::image_text(d->Options()),
                 QStringLiteral("<img src=\"%1\" height=\"%2\" width=\"%3\" border=0>")
                     .arg(prog.filePath(name))
                     .arg(shown.height())
                     .arg(shown.width()));
    }

    void measuresPicturesTooLargeToLoad() {
        QVERIFY(prog.writeFile(QStringLiteral("huge.gif"), HugeGif()));
        const auto size = frmInsertImage::MeasurePicture(prog.filePath(QStringLiteral("huge.gif")));
        QVERIFY(size.has_value());
        QCOMPARE(*size, QSize(30000, 20000));
    }

    void urlIsNotMeasured() {
        const QString png = prog.filePath(QStringLiteral("small.png"));
        QVERIFY(QImage(4, 3, QImage::Format_RGB32).save(png));
        frmInsertImage* d = Load();
        choose(d, png);
        d->optImageSource[1]->click();
        d->txtReferenceToURL->setText(QStringLiteral("https://www.example.org/x.gif"));
        QCOMPARE(assistants::image_text(d->Options()),
                 QStringLiteral("<img src=\"https://www.example.org/x.gif\" border=0>"));
    }

    void enablingRules() {
        frmInsertImage* d = Load();
        d->txtReferenceToURL->setText(QStringLiteral("x"));
        QVERIFY(d->fraImageDimensions->isEnabled()); // typing a URL enables group A whatever the source option
        d->txtReferenceToURL->clear();
        QVERIFY(d->fraImageDimensions->isEnabled()); // emptying changes nothing
        d->optImageSource[1]->click();
        QVERIFY(!d->cmdSelectImage->isEnabled() && d->txtReferenceToURL->isEnabled());
        QVERIFY(!d->fraImageDimensions->isEnabled() && !d->lblValueIn->isEnabled());
        d->txtReferenceToURL->setText(QStringLiteral("u"));
        d->optImageSource[0]->click();
        QVERIFY(d->cmdSelectImage->isEnabled() && !d->txtReferenceToURL->isEnabled());
        QVERIFY(!d->fraImageDimensions->isEnabled()); // no file chosen
        d->optImageSource[1]->click();
        QVERIFY(d->fraImageDimensions->isEnabled() && d->optMeasurement[1]->isEnabled());
        d->optImageDimensions[1]->click();
        QVERIFY(d->txtHeight->isEnabled() && d->txtAlternativeText->isEnabled());
        d->optImageDimensions[0]->click();
        QVERIFY(!d->txtHeight->isEnabled() && !d->txtAlternativeText->isEnabled() && !d->optBorder[0]->isEnabled());
    }

    void escapeOpensTheDialogOnlyWhileOpenIsUsable() {
        frmInsertImage* d = Load();
        d->show();
        const int asked = dialog_seam::History().size();
        QTest::keyClick(d, Qt::Key_Escape);
        QCOMPARE(dialog_seam::History().size(), asked + 1);
        QCOMPARE(dialog_seam::History().last().kind, dialog_seam::Kind::Open);
        QVERIFY(d->isVisible());
        d->optImageSource[1]->click();
        QTest::keyClick(d, Qt::Key_Escape);
        QCOMPARE(dialog_seam::History().size(), asked + 1);
        QVERIFY(d->isVisible());
        d->hide();
    }
};

QTEST_MAIN(tst_frmInsertImage)
#include "tst_frmInsertImage.moc"
