// The export window: its refusals, the rows appended for the chosen columns and separator, the path
// dialog, and what it reports when a file cannot be read or written.
#include "constructions/builder_windows.h"
#include "constructions/construction_record.h"
#include "constructions/frmExport.h"
#include "platform/common_dialog.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "test_support.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

namespace {

// Builds one encoded record whose Caption and Description come from the header, so "One" gets "Cap
// One" and "Help One", the "Help One" that exportAppends expects in its rows; every record hangs
// under parent key "aa".
QByteArray con(const QString& header, const QString& source, const QString& key) {
    ConstructionRecord r;
    r.Header = header;
    r.Source = source;
    r.Caption = QStringLiteral("Cap ") + header;
    r.Description = QStringLiteral("Help ") + header;
    r.ParentKey = QStringLiteral("aa");
    r.NodeKey = key;
    return r.encode();
}

// Pads to the 100-character first column that the expected export rows show, so "One" becomes
// "One" and 97 blanks; text longer than 100 bytes does not fit this helper.
QByteArray padded(const QByteArray& text) {
    return text + QByteArray(100 - text.size(), ' ');
}

} // namespace

// Each slot gets a fresh temporary program folder and a freshly loaded export window from init,
// and cleanup unloads that window again.
class tst_frmExport : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    // Set by init from the form holder; it is only meant to be used between init and cleanup,
    // which unloads it.
    frmExport* w = nullptr;

    // The export target inside the temporary folder; several tests check that it does not exist to
    // prove that nothing was written.
    QString out() const { return prog->filePath(QStringLiteral("export.txt")); }

private slots:
    // Done once for the whole run, so that message boxes and file dialogs go to the seams'
    // histories that the tests read and queue answers into.
    void initTestCase() {
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
    }

    // The histories are cleared here so that every test's message and dialog counts start from
    // zero; get() loads a new window because cleanup unloaded the last one.
    void init() {
        prog = std::make_unique<TempProgramFolder>();
        preferences::ResetForTests();
        msgbox_seam::Clear();
        dialog_seam::History().clear();
        w = Forms<frmExport>::holder().get();
    }

    // Unloading makes the next get() build a window with its defaults, which initialState relies
    // on.
    void cleanup() { Forms<frmExport>::holder().Unload(); }

    // All columns checked, the second separator option chosen, no path, and OK as the default
    // button, so Enter starts an export.
    void initialState() {
        QCOMPARE(w->windowTitle(), QStringLiteral("Export Data Window"));
        for (QCheckBox* c : w->chkWhichDataColumns)
            QVERIFY(c->isChecked());
        QVERIFY(w->optSeparator[1]->isChecked());
        QVERIFY(w->lblPath->text().isEmpty());
        QVERIFY(w->cmdOk->isDefault());
    }

    // "Select which Columns you want to export:" and the note show every line of their text, inside the
    // window and clear of the other controls beside them.
    void captionsAreWhole() {
        // A wrapping label is whole when its height for the current width fits; a non-wrapping one
        // must be at least its size hint both ways.
        for (QLabel* l : {w->Label2, w->Label3}) {
            const bool whole = l->wordWrap()
                                   ? l->heightForWidth(l->width()) <= l->height()
                                   : l->width() >= l->sizeHint().width() && l->height() >= l->sizeHint().height();
            QVERIFY2(whole, qPrintable(l->text()));
            QVERIFY2(l->parentWidget()->rect().contains(l->geometry()), qPrintable(l->text()));
            for (QWidget* other : l->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other != l) QVERIFY2(!l->geometry().intersects(other->geometry()), qPrintable(l->text()));
        }
        // Every control on the window or one level below it must lie inside its parent.
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->parentWidget() == w || c->parentWidget()->parentWidget() == w)
                QVERIFY2(c->parentWidget()->rect().contains(c->geometry()), c->metaObject()->className());
        QCOMPARE(w->width(), 590); // the designed width; only the height grows with the text
    }

    // Each row: the path put in the label, whether columns stay checked, a fragment of the
    // expected prompt, and its title; the last three rows point at data files the program keeps.
    void refusals_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("columns");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("no path") << "  " << true << "You must select an output path!"
                                 << "Export Information";
        QTest::newRow("no column") << "export.txt" << false << "You must select one Column at least!"
                                   << "Export Alert";
        QTest::newRow("the self-built constructions") << "htCon0002.htf" << true << "data files"
                                                      << "Export Information";
        QTest::newRow("the preferences") << "preferences.dat" << true << "data files"
                                         << "Export Information";
        QTest::newRow("the special characters") << "sc.dat" << true << "data files"
                                                << "Export Information";
    }
    // A refused export shows one message, keeps OK enabled, leaves the self-built file and the
    // preferences byte for byte as they were, and creates no output file.
    void refusals() {
        QFETCH(QString, path);
        QFETCH(bool, columns);
        QFETCH(QString, message);
        QFETCH(QString, title);
        const QByteArray records = con("One", "<p>", "aaaa");
        QVERIFY(prog->writeFile(QStringLiteral("htCon0002.htf"), records));
        const QByteArray preferencesBefore = prog->readFile(QStringLiteral("preferences.dat"));
        // A blank path is passed as typed, so the window's own trimming decides; any other path is
        // made absolute inside the temporary folder.
        w->lblPath->setText(path.trimmed().isEmpty() ? path : prog->filePath(path));
        if (!columns)
            for (QCheckBox* c : w->chkWhichDataColumns)
                c->setChecked(false);
        w->cmdOk_Click();
        QCOMPARE(msgbox_seam::History().size(), 1);
        QVERIFY2(msgbox_seam::History().first().prompt.contains(message),
                 qPrintable(msgbox_seam::History().first().prompt));
        QCOMPARE(msgbox_seam::History().first().title, title);
        QVERIFY(w->cmdOk->isEnabled());
        QCOMPARE(prog->readFile(QStringLiteral("htCon0002.htf")), records);
        QCOMPARE(prog->readFile(QStringLiteral("preferences.dat")), preferencesBefore);
        QVERIFY(!QFile::exists(out()));
    }

    // Every record is written, deleted ones too, and a second export appends to the first.
    void exportAppends() {
        // A record with only a Caption set, standing for a deleted one; with the third column off
        // it exports as 100 blanks and empty fields.
        ConstructionRecord blank;
        blank.Caption = QStringLiteral("old");
        QVERIFY(prog->writeFile(QStringLiteral("htCon0002.htf"),
                                con("One", "<p>\r\n</p>", "aaaa") + blank.encode() + con("Two", "", "aabb")));
        // Existing content in the target proves that the export appends instead of replacing the
        // file.
        QVERIFY(prog->writeFile(QStringLiteral("export.txt"), "before\r\n"));
        w->lblPath->setText(out());
        w->optSeparator[0]->setChecked(true);
        w->chkWhichDataColumns[2]->setChecked(false);
        w->cmdOk_Click();
        // With the first separator option, each of the three kept fields is followed by a comma
        // and tab, and each row ends with a blank line, i.e. "\r\n\r\n".
        const QByteArray once = padded("One") + ",\t<p>\r\n</p>,\tHelp One,\t\r\n\r\n" + padded("") +
                                ",\t,\t,\t\r\n\r\n" + padded("Two") + ",\t,\tHelp Two,\t\r\n\r\n";
        QCOMPARE(prog->readFile(QStringLiteral("export.txt")), "before\r\n" + once);

        w->optSeparator[3]->setChecked(true);
        // A custom separator; "§" is written as the single byte 0xA7, and with only the second
        // column checked each row is just the Source then "|§|".
        w->txtSeparator->setText(QStringLiteral("|\u00A7|"));
        for (QCheckBox* c : w->chkWhichDataColumns)
            c->setChecked(false);
        w->chkWhichDataColumns[1]->setChecked(true);
        w->cmdOk_Click();
        QCOMPARE(prog->readFile(QStringLiteral("export.txt")),
                 "before\r\n" + once + "<p>\r\n</p>|\xA7|\r\n\r\n|\xA7|\r\n\r\n|\xA7|\r\n\r\n");
        QVERIFY(msgbox_seam::History().isEmpty());
        QVERIFY(w->cmdOk->isEnabled());
        QVERIFY(Forms<frmExport>::holder().isLoaded());
    }

    // An empty input file and a missing one must both end with no output file and no message.
    void nothingToExportCreatesNoFile_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("empty file") << true;
        QTest::newRow("no file") << false;
    }
    void nothingToExportCreatesNoFile() {
        QFETCH(bool, present);
        if (present) QVERIFY(prog->writeFile(QStringLiteral("htCon0002.htf"), QByteArray()));
        w->lblPath->setText(out());
        w->cmdOk_Click();
        QVERIFY(!QFile::exists(out()));
        QVERIFY(msgbox_seam::History().isEmpty());
        QVERIFY(w->cmdOk->isEnabled());
    }

    // An output file that cannot be written: one message naming it and the reason; Export usable again.
    void unwritableOutputIsReported() {
        QVERIFY(prog->writeFile(QStringLiteral("htCon0002.htf"), con("One", "<p>", "aaaa")));
        // The folder does not exist, so opening the target fails; the one message must contain the
        // full target path and use the exclamation icon.
        const QString target = prog->filePath(QStringLiteral("no such folder/export.txt"));
        w->lblPath->setText(target);
        w->cmdOk_Click();
        QCOMPARE(msgbox_seam::History().size(), 1);
        QVERIFY2(msgbox_seam::History().first().prompt.contains(target),
                 qPrintable(msgbox_seam::History().first().prompt));
        QCOMPARE(msgbox_seam::History().first().icon(), int(vb::vbExclamation));
        QVERIFY(w->cmdOk->isEnabled());
    }

    // What no builder writes is not read: a folder or a FIFO in the file's place, or a file far larger
    // than any library (a sparse gigabyte), each refused at once with one message naming the file.
    void unreadableInputIsReported_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("far too large") << "large";
    }
    // Each kind must be refused in under two seconds: the FIFO would block a reader and the
    // one-gigabyte sparse file, 1 << 30 bytes from resize, would take long to read.
    void unreadableInputIsReported() {
        QFETCH(QString, kind);
        const QString input = prog->filePath(QStringLiteral("htCon0002.htf"));
        if (kind == QLatin1String("folder")) QVERIFY(QDir(prog->path()).mkdir(QStringLiteral("htCon0002.htf")));
        // mkfifo is POSIX, so this row needs a Unix-like system.
        if (kind == QLatin1String("fifo")) QCOMPARE(::mkfifo(QFile::encodeName(input).constData(), 0600), 0);
        if (kind == QLatin1String("large")) {
            QFile f(input);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(1) << 30));
        }
        w->lblPath->setText(out());
        QElapsedTimer t;
        t.start();
        w->cmdOk_Click();
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(msgbox_seam::History().size(), 1);
        // The message names the input file, not the output path.
        QVERIFY(msgbox_seam::History().first().prompt.contains(prog->filePath(QStringLiteral("htCon0002.htf"))));
        QVERIFY(w->cmdOk->isEnabled());
        QVERIFY(!QFile::exists(out()));
    }

    // The path dialog takes a new file name and asks no replace question; Cancel shows the last choice.
    void pathDialog() {
        // A queued file name is what the dialog returns; the history then shows one Save dialog
        // with its title and the no-overwrite-prompt flag.
        const QString fresh = prog->filePath(QStringLiteral("new.txt"));
        dialog_seam::QueueFile(fresh);
        w->cmdSelectPath_Click();
        QCOMPARE(w->lblPath->text(), fresh);
        QCOMPARE(dialog_seam::History().size(), 1);
        QCOMPARE(dialog_seam::History().first().title, QStringLiteral("Select Export Path and Filename for Output"));
        QVERIFY(dialog_seam::History().first().kind == dialog_seam::Kind::Save);
        QVERIFY(dialog_seam::History().first().flags & cdl::OFNNoOverwritePrompt);
        dialog_seam::QueueCancel();
        // The label is emptied by hand, yet after Cancel it shows the earlier choice again, so the
        // window keeps the last choice apart from the label.
        w->lblPath->setText(QString());
        w->cmdSelectPath_Click();
        QCOMPARE(w->lblPath->text(), fresh);
    }

    // Eight characters fit, so a ninth is refused; an empty field then refuses "→" because it
    // cannot be stored, and each refusal is one message naming what was refused.
    void separatorTakesEightStorableCharacters() {
        w->txtSeparator->setText(QStringLiteral("12345678"));
        w->txtSeparator->insert(QStringLiteral("9"));
        QCOMPARE(w->txtSeparator->text(), QStringLiteral("12345678"));
        w->txtSeparator->setText(QString());
        w->txtSeparator->insert(QStringLiteral("\u2192"));
        QCOMPARE(w->txtSeparator->text(), QString());
        QCoreApplication::processEvents(); // a one-line box tells once the edit is done
        QCOMPARE(msgbox_seam::History().size(), 2);
        QVERIFY(msgbox_seam::History().last().prompt.contains(QStringLiteral("\u2192")));
    }

    // Cancel during an export (pending events run between records) stops it; the window goes away
    // only when the export has let go of it.
    void cancelDuringExport() {
        // Fifty records with keys zz0 to zz49, enough that the export runs through several event
        // passes.
        QByteArray many;
        for (int i = 0; i < 50; ++i)
            many += con(QStringLiteral("E%1").arg(i), "<e>", QStringLiteral("zz%1").arg(i));
        QVERIFY(prog->writeFile(QStringLiteral("htCon0002.htf"), many));
        w->lblPath->setText(out());
        int rowsAtCancel = -1;
        // The zero timer fires at the first event pass inside the export; each written row ends in
        // "\r\n\r\n", so counting them gives the rows written before Cancel.
        QTimer::singleShot(0, w, [&] {
            rowsAtCancel = int(prog->readFile(QStringLiteral("export.txt")).count("\r\n\r\n"));
            w->cmdCancel->click();
        });
        w->cmdOk_Click();
        QVERIFY(rowsAtCancel >= 0);
        // No row added after Cancel, and fewer than 50 rows, shows the export stopped early.
        QCOMPARE(int(prog->readFile(QStringLiteral("export.txt")).count("\r\n\r\n")), rowsAtCancel);
        QVERIFY(rowsAtCancel < 50);
    }

    void fileMenuEntry() {
        mdiMain& m = MainWindow();
        QVERIFY(m.mnuFileExport);
        QCOMPARE(m.mnuFileExport->title(), QStringLiteral("&Export ..."));
        QCOMPARE(m.mnuFileExportSelfBuilded->text(), QStringLiteral("Export Self &Builded Construction Data ..."));
        QVERIFY(m.mnuFileExport->actions().contains(m.mnuFileExportSelfBuilded));
        Forms<frmExport>::holder().Unload();
        bool shown = false;
        QTimer poll;
        // The export window runs modally, so this 5 ms poll acts from inside its loop: it records
        // modality once the window is visible, then Cancel ends the loop.
        connect(&poll, &QTimer::timeout, [&] {
            frmExport* e = Forms<frmExport>::holder().ifLoaded();
            if (!e || !e->isVisible()) return;
            poll.stop();
            shown = e->isModal();
            e->cmdCancel->click();
        });
        poll.start(5);
        m.mnuFileExportSelfBuilded->trigger();
        QVERIFY(shown);
        QVERIFY(!Forms<frmExport>::holder().isLoaded());
        // The main window is unloaded here because no other slot in this file uses it.
        UnloadMainWindow();
    }
};

QTEST_MAIN(tst_frmExport)
#include "tst_frmExport.moc"
