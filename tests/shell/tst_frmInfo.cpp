// The about window: the credits canvas and its scroller phases, the OK area, the system-information
// launcher and the registry reads behind it.
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/registry.h"
#include "platform/shell_exec.h"
#include "platform/vb_label.h"
#include "platform/vb_timer.h"
#include "shell/frmInfo.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Key path under the machine root that the settings-file tests write into; getKeyValue builds its
// section header from it, and most rows look it up unchanged.
const char* const kTestKey = "SOFTWARE\\halvecrest\\test";

// Replaces the whole file with the UTF-8 text. Returns false when the file cannot be opened for
// writing or the write fails, so callers wrap it in QVERIFY.
bool writeText(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// Creates a minimal shell script and gives only its owner read, write and execute rights, so that
// a lookup for an executable file can find it; returns false if either step fails.
bool makeProgram(const QString& path) {
    if (!writeText(path, QStringLiteral("#!/bin/sh\n"))) return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Whether any pixel of the rows [top, bottom) of the canvas is drawn (the background is black).
bool rowsDrawn(const QImage& img, int top, int bottom) {
    // The row range is clamped to the image, so a negative top or a bottom past the canvas checks
    // only rows that exist. A red level above 60 counts as drawn.
    for (int y = qMax(0, top); y < qMin(bottom, img.height()); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qRed(img.pixel(x, y)) > 60) return true;
    // Also reached when the clamped range is empty, e.g. top 600 on a canvas 553 rows high.
    return false;
}

} // namespace

// Each test gets its own about window: init rescripts all seams and points the registry at a
// missing settings file and an empty program folder, and cleanup unloads the window, so no test
// sees another's state.
class tst_frmInfo : public QObject {
    Q_OBJECT

    TempProgramFolder prog;
    // Settings file that registry reads go to. It is deleted before each test, so a test that
    // writes nothing reads no keys at all.
    QString registryFile;
    // The only folder on the program search path during the tests.
    QString binFolder;

    // get() loads the window when none is loaded, so calling this after an unload yields a new
    // window with fresh state.
    frmInfo* about() { return Forms<frmInfo>::holder().get(); }

private slots:
    // Runs once: it fixes both paths inside the temporary program folder. init clears and remakes
    // the bin folder for each test.
    void initTestCase() {
        QVERIFY(prog.isValid());
        registryFile = prog.filePath(QStringLiteral("registry.ini"));
        binFolder = prog.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(binFolder));
    }

    // ScriptAllSeams runs first, so the message-box and program-start histories start empty in
    // every test.
    void init() {
        test_support::ScriptAllSeams();
        QFile::remove(registryFile);
        // Removing and remaking the folder drops programs made by earlier systemInformation rows,
        // which would otherwise still be found on the search path.
        QDir(binFolder).removeRecursively();
        QDir().mkpath(binFolder);
        registry::SetSettingsFile(registryFile);
        registry::SetProgramSearchPath({binFolder});
    }

    // After the unload, the next test's about() builds a new window.
    void cleanup() { UnloadAboutWindow(); }

    // The window, its picture box and the pixmap are all 480 x 400, so the picture fills the
    // window exactly.
    void windowIsThePicture() {
        frmInfo* w = about();
        QCOMPARE(w->size(), QSize(480, 400));
        QCOMPARE(w->imgfrmInfo->pixmap().size(), QSize(480, 400));
        // The boxed captions lie under their click areas: each area holds the box's light border.
        const QImage picture = frmInfo::AboutPicture();
        // For each click area, some pixel inside its rectangle is bright (the box's border), and
        // the point 6 pixels right of its right edge at mid-height is black, so the box ends close
        // to the area.
        for (const VbLabel* area : {w->lblSysInfo, w->lblOk}) {
            const QRect r = area->geometry();
            QVERIFY(rowsDrawn(picture.copy(r), 0, r.height()));
            QCOMPARE(picture.pixelColor(r.right() + 6, r.center().y()), QColor(Qt::black));
        }
    }

    void creditsStandInTheirSlots() {
        PictureBox* canvas = about()->lblScroll;
        const double line = canvas->TextHeight(QStringLiteral("x"));
        const QImage img = canvas->Image();
        auto top = [&](int slot) { return static_cast<int>(std::floor(slot * line)); };
        // The drawn check covers a slot plus one row below it. The empty check leaves out one row
        // at each end, so ink at the boundaries of neighbouring slots does not count.
        for (int slot : {0, 1, 12, 16, 24, 26, 33, 37, 41})
            QVERIFY2(rowsDrawn(img, top(slot), top(slot + 1) + 1), qPrintable(QString::number(slot)));
        for (int slot : {2, 8, 11, 19, 29, 40})
            QVERIFY2(!rowsDrawn(img, top(slot) + 1, top(slot + 1) - 1), qPrintable(QString::number(slot)));
    }

    // steps is canvasHeight - 125 when that is positive, else 0: 553 - 125 = 428 and 126 - 125 =
    // 1, while 125 and 60 give none.
    void scrollerPhases_data() {
        QTest::addColumn<int>("canvasHeight");
        QTest::addColumn<int>("steps"); // one-pixel moves before the rest at the end
        QTest::newRow("the designed canvas") << 553 << 428;
        QTest::newRow("canvas just 5 taller than the viewport") << 126 << 1;
        QTest::newRow("canvas less than 5 taller: rests at once") << 125 << 0;
        QTest::newRow("canvas shorter than the viewport") << 60 << 0;
    }
    // Ticks the timer by hand. Phases: after opening, a 5000 ms wait with an empty Tag; then
    // one-pixel moves every 100 ms; at the end, a 9000 ms rest with Tag "1"; then a jump back to
    // the top and a 5000 ms wait with Tag "0".
    void scrollerPhases() {
        QFETCH(int, canvasHeight);
        QFETCH(int, steps);
        frmInfo* w = about();
        // Only the height changes, and that sets how far the credits can move.
        w->lblScroll->resize(w->lblScroll->width(), canvasHeight);
        VbTimer* timer = w->timTimer;
        QVERIFY(timer->Enabled());
        QCOMPARE(timer->Interval(), 5000); // the wait after opening
        QCOMPARE(timer->Tag, QString());
        QCOMPARE(w->lblScroll->y(), 0);

        // The second cycle starts from Tag "0" instead of the empty Tag left by opening, and it
        // must run the same way.
        for (int cycle = 0; cycle < 2; ++cycle) {
            for (int i = 1; i <= steps; ++i) {
                timer->tick();
                QCOMPARE(w->lblScroll->y(), -i);
                QCOMPARE(timer->Interval(), 100);
            }
            // With 0 steps, the first tick after the wait goes straight to the rest.
            timer->tick(); // the end is reached: rest where it stands
            QCOMPARE(w->lblScroll->y(), -steps);
            QCOMPARE(timer->Interval(), 9000);
            QCOMPARE(timer->Tag, QStringLiteral("1"));

            timer->tick(); // the rest is over: back to the top and wait again
            QCOMPARE(w->lblScroll->y(), 0);
            QCOMPARE(timer->Interval(), 5000);
            QCOMPARE(timer->Tag, QStringLiteral("0"));
        }
    }

    // ShowAboutWindow runs a modal loop and returns only after the window closes, so the clicks
    // are queued in a zero-delay single shot that runs inside that loop.
    void okClosesAndTheNextOpeningStartsAnew() {
        bool stillOpenAfterOutsideClick = false;
        about(); // loaded first: its load lets pending events run, the click must wait for the modal loop
        QTimer::singleShot(0, this, [&] {
            frmInfo* w = Forms<frmInfo>::holder().ifLoaded();
            // ifLoaded does not load a window. With none loaded the lambda does nothing, and the
            // checks after ShowAboutWindow fail.
            if (!w) return;
            // One tick ends the opening wait and moves the credits, so the checks after reopening
            // show that the state was reset, not just never changed.
            w->timTimer->tick();
            QTest::mouseClick(w->imgfrmInfo, Qt::LeftButton, {}, QPoint(240, 120)); // outside both areas
            // Records that the click at (240, 120), outside both areas, neither closed the window
            // nor started a program.
            stillOpenAfterOutsideClick = w->isVisible() && shell_exec::History().isEmpty();
            QTest::mouseClick(w->lblOk, Qt::LeftButton);
        });
        ShowAboutWindow(); // returns once the OK area has closed it
        QVERIFY(stillOpenAfterOutsideClick);
        QVERIFY(!Forms<frmInfo>::holder().isLoaded());
        // OK closes the window without showing any message.
        QVERIFY(msgbox_seam::History().isEmpty());

        frmInfo* again = about();
        QCOMPARE(again->lblScroll->y(), 0);
        QCOMPARE(again->timTimer->Interval(), 5000);
        QCOMPARE(again->timTimer->Tag, QString());
    }

    // OK unloads the window the one way every window goes: while other code of the window still runs
    // (the INFO area's message, say), the window is hidden and let go at once, its credits stop, and it
    // is destroyed only once that code has returned.
    void okWhileOtherCodeOfTheWindowRunsWaitsForIt() {
        frmInfo* w = about();
        w->show();
        const QPointer<frmInfo> alive(w);
        {
            // FormBusy marks the window as running code until the end of this block; the deferred
            // deletes flushed inside the block must not destroy it.
            FormBusy running(w);
            QTest::mouseClick(w->lblOk, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(alive);
            QVERIFY(w->isHidden());
            QVERIFY(!Forms<frmInfo>::holder().isLoaded());
            const int top = w->lblScroll->y();
            // A tick after the unload leaves the credits where they stood, so the timer no longer
            // scrolls them.
            w->timTimer->tick();
            QCOMPARE(w->lblScroll->y(), top);
        }
        // The block has ended and the window is no longer busy, so this flush destroys it and the
        // QPointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }

    // Lookup order: first the first settings value, used as a full program path with no file
    // check; then the second value, a folder that must hold the fixed program file; then programs
    // on the search path. %DIR% and %BIN% are replaced in systemInformation.
    void systemInformation_data() {
        QTest::addColumn<QString>("ini");    // %DIR% stands for a folder of the test
        QTest::addColumn<bool>("msinfo32");  // an MSINFO32.EXE in that folder
        QTest::addColumn<QString>("onPath"); // a system-information program on the search path
        QTest::addColumn<bool>("startWorks");
        QTest::addColumn<QString>("started"); // "" when nothing is started

        const QString first = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n");
        const QString second = QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n");
        QTest::newRow("first value: started without a file test") << first + "PATH=/opt/nowhere/sysinfo\n"
                                                                  << false << "" << true << "/opt/nowhere/sysinfo";
        QTest::newRow("first value wins over the second")
            << first + "PATH=/opt/a b/sysinfo\n" + second + "MSINFO=%DIR%\n"
            << true << "" << true << "/opt/a b/sysinfo";
        QTest::newRow("first value, program cannot start") << first + "PATH=/opt/sysinfo\n"
                                                           << false << "" << false << "";
        QTest::newRow("second value, program present") << second + "MSINFO=%DIR%\n"
                                                       << true << "" << true << "%DIR%/MSINFO32.EXE";
        QTest::newRow("second value, program missing") << second + "MSINFO=%DIR%\n" << false << "" << true << "";
        QTest::newRow("no value, nothing on the path") << "" << false << "" << true << "";
        QTest::newRow("no value, a system monitor on the path")
            << "" << false << "gnome-system-monitor" << true << "%BIN%/gnome-system-monitor";
        QTest::newRow("settings file named program wins over the path")
            << first + "PATH=/usr/local/bin/mine\n"
            << false << "hardinfo" << true << "/usr/local/bin/mine";
        QTest::newRow("preferred program first") << "" << false << "hardinfo" << true << "%BIN%/hardinfo";
    }
    void systemInformation() {
        QFETCH(QString, ini);
        QFETCH(bool, msinfo32);
        QFETCH(QString, onPath);
        QFETCH(bool, startWorks);
        QFETCH(QString, started);
        // A new msinfo folder for each row, so a program file from an earlier row is not found.
        const QString dir = prog.filePath(QStringLiteral("msinfo"));
        QDir(dir).removeRecursively();
        QVERIFY(QDir().mkpath(dir));
        if (msinfo32) QVERIFY(makeProgram(dir + QStringLiteral("/MSINFO32.EXE")));
        if (!onPath.isEmpty()) {
            QVERIFY(makeProgram(binFolder + u'/' + onPath));
            QVERIFY(makeProgram(binFolder + QStringLiteral("/lxtask"))); // later in the order: not chosen
        }
        // With no ini text, no settings file exists at all, since init removed it.
        if (!ini.isEmpty()) QVERIFY(writeText(registryFile, QString(ini).replace(QLatin1String("%DIR%"), dir)));
        // The expected path gets the same replacements, so it matches the absolute path that was
        // started.
        started.replace(QLatin1String("%DIR%"), dir).replace(QLatin1String("%BIN%"), binFolder);
        // Sets whether the scripted start reports success.
        shell_exec::SetStartResult(startWorks);

        frmInfo* w = about();
        w->show();
        QTest::mouseClick(w->lblSysInfo, Qt::LeftButton);

        // A launch shows as exactly one start, with no arguments and no message.
        if (!started.isEmpty()) {
            QCOMPARE(shell_exec::History().size(), 1);
            QCOMPARE(shell_exec::History().first().program, started);
            QVERIFY(shell_exec::History().first().arguments.isEmpty());
            QVERIFY(msgbox_seam::History().isEmpty());
        } else {
            // If the start would work, nothing was found, so nothing was tried; if it fails, one
            // attempt may be recorded. Either way a single OK-only message with icon 0 is shown.
            QVERIFY(!startWorks || shell_exec::History().isEmpty());
            QCOMPARE(msgbox_seam::History().size(), 1);
            const msgbox_seam::Shown note = msgbox_seam::History().first();
            QCOMPARE(note.prompt, QStringLiteral("Systeminformationen sind momentan nicht verfügbar"));
            QCOMPARE(note.icon(), 0);
            QCOMPARE(note.buttons(), int(vb::vbOKOnly));
            QCOMPARE(note.title, QStringLiteral("glyphweaver"));
        }
        QVERIFY(Forms<frmInfo>::holder().isLoaded()); // the about window stays open
        QVERIFY(w->isVisible());
    }

    // Text comes back as it is. A DWORD comes back as "&h" plus uppercase hex, with a zero top
    // byte cut off. Binary and expandable types return true but leave the value alone. A missing
    // value or key, overlong text or an unreadable DWORD returns false and empties the value.
    void getKeyValue_data() {
        QTest::addColumn<QString>("line"); // the value's line in the test key
        QTest::addColumn<QString>("keyPath");
        QTest::addColumn<QString>("valueName");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("value"); // the value passed in is "before"

        const QString key = QString::fromLatin1(kTestKey);
        QTest::newRow("text") << "Path=/usr/bin/hardinfo" << key << "Path" << true << "/usr/bin/hardinfo";
        QTest::newRow("text with blanks and a comma")
            << "Path=\"/opt/a, b/x \"" << key << "Path" << true << "/opt/a, b/x ";
        QTest::newRow("text beyond ASCII") << "Path=/opt/prüfen" << key << "Path" << true << "/opt/prüfen";
        QTest::newRow("empty text") << "Path=\"\"" << key << "Path" << true << "";
        QTest::newRow("key and value names ignore letter case") << "Path=x"
                                                                << "software\\HALVECREST\\Test"
                                                                << "PATH" << true << "x";
        QTest::newRow("dword, top byte not 0") << "N=dword:12345678" << key << "N" << true << "&h12345678";
        // In 0000012a only the top byte 00 is cut, which leaves the six digits 00012A; the digits
        // are not trimmed any further.
        QTest::newRow("dword, top byte 0 is cut") << "N=dword:0000012a" << key << "N" << true << "&h00012A";
        QTest::newRow("dword 0") << "N=dword:00000000" << key << "N" << true << "&h000000";
        QTest::newRow("dword, low byte 0 kept") << "N=dword:ff000100" << key << "N" << true << "&hFF000100";
        QTest::newRow("binary: value left as passed") << "B=hex:01,02,03" << key << "B" << true << "before";
        QTest::newRow("expandable text: value left as passed") << "E=hex(2):41,00" << key << "E" << true << "before";
        QTest::newRow("no such value") << "Path=x" << key << "Other" << false << "";
        QTest::newRow("no such key") << "Path=x" << key + "\\deeper"
                                     << "Path" << false << "";
        // 1100 characters are more than the read takes, so the read fails instead of returning cut
        // text.
        QTest::newRow("longer than the buffer") << "Path=" + QString(1100, u'x') << key << "Path" << false << "";
        QTest::newRow("unreadable dword counts as absent") << "N=dword:xyz" << key << "N" << false << "";
    }
    // Writes one key holding one line under the machine root. root is passed by reference and must
    // come back unchanged.
    void getKeyValue() {
        QFETCH(QString, line);
        QFETCH(QString, keyPath);
        QFETCH(QString, valueName);
        QFETCH(bool, read);
        QFETCH(QString, value);
        QVERIFY(writeText(registryFile,
                          QStringLiteral("[HKEY_LOCAL_MACHINE\\%1]\n%2\n").arg(QLatin1String(kTestKey), line)));
        registry::HKEY root = registry::HKEY_LOCAL_MACHINE;
        QString got = QStringLiteral("before");
        QCOMPARE(frmInfo::GetKeyValue(root, keyPath, valueName, got), read);
        QCOMPARE(got, value);
        QCOMPARE(root, registry::HKEY_LOCAL_MACHINE);
    }

    // A settings file that is no regular file (a FIFO would block the about window in open()) or far
    // larger than a few keys can need is taken as absent: the key is not found, at once.
    void settingsFileThatCannotHoldKeysIsAbsent_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("2 MB") << "large";
    }
    void settingsFileThatCannotHoldKeysIsAbsent() {
        QFETCH(QString, kind);
        const QString keys = QStringLiteral("[HKEY_LOCAL_MACHINE\\%1]\nPath=x\n").arg(QLatin1String(kTestKey));
        if (kind == u"fifo") {
            // mkfifo makes a named pipe at the settings path; a plain open for reading would wait
            // for a writer.
            QVERIFY(::mkfifo(QFile::encodeName(registryFile).constData(), 0600) == 0);
        } else {
            // 2 << 20 gives 2,097,152 filler characters after valid keys, so the key is present in
            // the file but must not be found.
            QVERIFY(writeText(registryFile, keys + QString(2 << 20, u'#')));
        }
        registry::HKEY root = registry::HKEY_LOCAL_MACHINE;
        QString got = QStringLiteral("before");
        QVERIFY(!frmInfo::GetKeyValue(root, QString::fromLatin1(kTestKey), QStringLiteral("Path"), got));
        QVERIFY(QFile::remove(registryFile));
    }

    // The same path under the current-user root is a different key, so the machine-root section is
    // not found and the value is emptied.
    void otherRootsAreOtherKeys() {
        QVERIFY(
            writeText(registryFile, QStringLiteral("[HKEY_LOCAL_MACHINE\\%1]\nPath=x\n").arg(QLatin1String(kTestKey))));
        registry::HKEY root = registry::HKEY_CURRENT_USER;
        QString got = QStringLiteral("before");
        QVERIFY(!frmInfo::GetKeyValue(root, QString::fromLatin1(kTestKey), QStringLiteral("Path"), got));
        QVERIFY(got.isEmpty());
    }
};

QTEST_MAIN(tst_frmInfo)
#include "tst_frmInfo.moc"
