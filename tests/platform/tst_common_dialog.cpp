// The scripted common dialogs and the translation of the dialogs' filter texts.
#include "editor/document_files.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs fn on the file dialog as soon as it is up in its own event loop.
void WhenFileDialogShows(const std::function<void(QFileDialog*)>& fn) {
    QTimer::singleShot(0, qApp, [fn] {
        if (auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            fn(dlg);
        else
            WhenFileDialogShows(fn);
    });
}

} // namespace

class tst_common_dialog : public QObject {
    Q_OBJECT

private slots:
    // With text selected the printer dialog opens on the range Selection.
    void printerDialogStartRange_data() {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("range");
        QTest::newRow("selection") << cdl::PDSelection << int(QPrinter::Selection);
        QTest::newRow("all pages") << cdl::PDAllPages << int(QPrinter::AllPages);
        QTest::newRow("selection, but none may be printed")
            << (cdl::PDSelection | cdl::PDNoSelection) << int(QPrinter::AllPages);
    }
    void printerDialogStartRange() {
        QFETCH(int, flags);
        QFETCH(int, range);
        QCOMPARE(int(CommonDialog::StartRange(flags)), range);
    }

    void init() { dialog_seam::BeginScript(); }
    void cleanup() { dialog_seam::EndScript(); }

    void openAndSave() {
        dialog_seam::QueueFile(QStringLiteral("/home/u/site/index.htm"));
        dialog_seam::QueueCancel();
        CommonDialog d;
        d.DialogTitle = QStringLiteral("Open File");
        d.Filter = QStringLiteral("HTML|*.htm;*.html|All Files|*.*");
        d.Flags = cdl::OFNFileMustExist;
        QVERIFY(d.ShowOpen());
        QCOMPARE(d.FileName, QStringLiteral("/home/u/site/index.htm"));
        QCOMPARE(d.FileTitle, QStringLiteral("index.htm"));
        d.DialogTitle = QStringLiteral("Save As");
        QVERIFY(!d.ShowSave()); // cancel: nothing chosen, nothing changed
        QCOMPARE(d.FileName, QStringLiteral("/home/u/site/index.htm"));
        QVERIFY(!d.ShowSave()); // empty queue answers Cancel as well
        const QList<dialog_seam::Asked>& h = dialog_seam::History();
        QCOMPARE(h.size(), 3);
        QCOMPARE(h[0].kind, dialog_seam::Kind::Open);
        QCOMPARE(h[0].title, QStringLiteral("Open File"));
        QCOMPARE(h[0].filter, QStringLiteral("HTML|*.htm;*.html|All Files|*.*"));
        QCOMPARE(h[0].flags, int(cdl::OFNFileMustExist));
        QCOMPARE(h[1].kind, dialog_seam::Kind::Save);
        QCOMPARE(h[1].fileName, QStringLiteral("/home/u/site/index.htm"));
    }

    // The documents' save dialog itself (Qt's own, not the desktop's) proposes the name it is given,
    // extension and all, and Enter takes it: the first filter entry ("*.html") does not rename a Java
    // source, and an entry the name fits stays selected.
    void saveDialogProposesTheGivenName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<int>("shownIndex"); // the entry selected while the dialog is up
        QTest::newRow("Java source") << "Test.java" << 1 << 4;
        QTest::newRow("htm page") << "page.htm" << 1 << 2;
        QTest::newRow("html page") << "index.html" << 1 << 1;
        QTest::newRow("html page, htm entry asked for") << "index.html" << 3 << 3;
        QTest::newRow("other extension") << "notes.txt" << 1 << 5;
        QTest::newRow("no extension") << "README" << 1 << 5;
    }
    void saveDialogProposesTheGivenName() {
        QFETCH(QString, name);
        QFETCH(int, filterIndex);
        QFETCH(int, shownIndex);
        dialog_seam::EndScript();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        QTemporaryDir dir;
        CommonDialog d;
        document_files::SetUpSaveDialog(d);
        d.FilterIndex = filterIndex;
        d.FileName = dir.filePath(name);
        QString proposed, shownFilter;
        WhenFileDialogShows([&](QFileDialog* dlg) {
            auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            proposed = edit->text();
            shownFilter = dlg->selectedNameFilter();
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const bool chosen = d.ShowSave();
        QCOMPARE(proposed, name);
        QCOMPARE(shownFilter, CommonDialog::QtFilter(d.Filter).split(QStringLiteral(";;")).value(shownIndex - 1));
        QVERIFY(chosen);
        QCOMPARE(d.FileName, dir.filePath(name));
        QCOMPARE(d.FileTitle, name);
    }

    // The save dialog's replace question names exactly the file that Yes replaces, in plain text, with No
    // as its default: a name that looks like markup beside the file it would read as, a name with a blank
    // at its end beside its namesake. Yes takes the name; No leaves the dialog open. A file chosen for
    // appending, and a new name, are taken without a question.
    void replaceQuestionNamesTheFileExactly_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("namesake");
        QTest::addColumn<bool>("exists"); // the named file is there already
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("answer"); // to the question, where one comes
        for (const int answer : {int(vb::vbYes), int(vb::vbNo)}) {
            const char* said = answer == vb::vbYes ? "Yes" : "No";
            QTest::addRow("markup, %s", said) << "<span>notes.txt"
                                              << "notes.txt" << true << 0 << answer;
            QTest::addRow("an entity, %s", said) << "a&lt;b.txt"
                                                 << "a<b.txt" << true << 0 << answer;
            QTest::addRow("a blank at the end, %s", said) << "t.html "
                                                          << "t.html" << true << 0 << answer;
        }
        QTest::newRow("append to a file that exists") << "export.txt "
                                                      << "export.txt" << true << int(cdl::OFNNoOverwritePrompt) << 0;
        QTest::newRow("a new name") << "t.html "
                                    << "t.html" << false << 0 << 0;
    }
    void replaceQuestionNamesTheFileExactly() {
        QFETCH(QString, name);
        QFETCH(QString, namesake);
        QFETCH(bool, exists);
        QFETCH(int, flags);
        QFETCH(int, answer);
        dialog_seam::EndScript();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
        msgbox_seam::BeginScript();
        const auto endScript = qScopeGuard([] { msgbox_seam::EndScript(); });
        msgbox_seam::QueueAnswer(answer);
        QTemporaryDir dir;
        for (const QString& file : exists ? QStringList{name, namesake} : QStringList{namesake}) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        CommonDialog d;
        d.DialogTitle = QStringLiteral("Save File As");
        d.Filter = QStringLiteral("All Files (*.*)|*.*");
        d.FileName = dir.filePath(QStringLiteral("other.txt"));
        d.Flags = flags;
        bool leftOpen = false;
        // A box the program did not ask through its own message box would wait here: it is noted and
        // closed.
        QString otherBox;
        QTimer watch;
        watch.setSingleShot(true);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                otherBox = box->text();
                box->reject();
            }
        });
        WhenFileDialogShows([&](QFileDialog* dlg) {
            watch.start(50);
            auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
            if (dlg->isVisible()) {
                leftOpen = true;
                dlg->reject();
            }
        });
        const bool chosen = d.ShowSave();
        QVERIFY2(otherBox.isEmpty(), qPrintable(otherBox));
        const bool asks = exists && !(flags & cdl::OFNNoOverwritePrompt);
        QCOMPARE(msgbox_seam::History().size(), asks ? 1 : 0);
        if (asks) {
            const msgbox_seam::Shown& asked = msgbox_seam::History().first();
            QCOMPARE(asked.prompt, name + QStringLiteral(" already exists.\nDo you want to replace it?"));
            QCOMPARE(asked.title, d.DialogTitle);
            QCOMPARE(asked.buttons(), int(vb::vbYesNo));
            QVERIFY(asked.style & vb::vbDefaultButton2);
        }
        const bool refused = asks && answer == vb::vbNo;
        QCOMPARE(chosen, !refused);
        QCOMPARE(leftOpen, refused);
        if (chosen) QCOMPARE(d.FileName, dir.filePath(name));
    }

    void colour() {
        dialog_seam::Answer a;
        a.accepted = true;
        a.color = 0x00FF8000;
        dialog_seam::Queue(a);
        CommonDialog d;
        d.Color = 0x123456;
        QVERIFY(d.ShowColor());
        QCOMPARE(d.Color, int32_t(0x00FF8000));
        QVERIFY(!d.ShowColor());
        QCOMPARE(d.Color, int32_t(0x00FF8000));
        QCOMPARE(dialog_seam::History().at(0).kind, dialog_seam::Kind::Color);
    }

    void printer() {
        QTemporaryDir dir;
        dialog_seam::Answer a;
        a.accepted = true;
        a.copies = 3;
        a.printFlags = cdl::PDSelection;
        a.pdfOutput = dir.filePath(QStringLiteral("job.pdf"));
        dialog_seam::Queue(a);
        CommonDialog d;
        d.Flags = cdl::PDPageNums | cdl::PDNoSelection;
        QVERIFY(d.ShowPrinter());
        QCOMPARE(d.Copies, 3);
        QCOMPARE(d.Flags, cdl::PDSelection | cdl::PDNoSelection);
    }

    void filterTexts_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("qt");
        QTest::newRow("two kinds") << "HTML Files|*.htm;*.html|Java Files|*.java"
                                   << "HTML Files (*.htm *.html);;Java Files (*.java)";
        QTest::newRow("all files include names without a dot") << "All Files (*.*)|*.*"
                                                               << "All Files (*.*) (*)";
        QTest::newRow("empty") << ""
                               << "";
    }
    void filterTexts() {
        QFETCH(QString, filter);
        QFETCH(QString, qt);
        QCOMPARE(CommonDialog::QtFilter(filter), qt);
    }
};

QTEST_MAIN(tst_common_dialog)
#include "tst_common_dialog.moc"
