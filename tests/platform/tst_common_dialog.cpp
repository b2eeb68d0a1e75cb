// The scripted common dialogs and the translation of the dialogs' filter texts.
#include "editor/document_files.h"
#include "platform/common_dialog.h"

#include <QFileDialog>
#include <QLineEdit>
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
        QTest::newRow("selection, but none may be printed") << (cdl::PDSelection | cdl::PDNoSelection)
                                                            << int(QPrinter::AllPages);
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
