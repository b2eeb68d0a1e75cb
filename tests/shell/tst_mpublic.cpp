// Window and shell utilities: topmost windows and the program associated with a file.
#include "platform/shell_exec.h"
#include "shell/mpublic.h"
#include "test_support.h"

#include <QDialog>
#include <QFile>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

// Reports topmost only when the widget's flags carry the stay-on-top hint and, once a native
// window exists, that window's flags carry it too; before a first show there is no handle, so the
// widget's flags decide alone.
bool isTopmost(QWidget& w) {
    const bool widgetSays = w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (w.windowHandle()) return widgetSays && w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    return widgetSays;
}

// Both sets of flags must lack the hint, so this is not the negation of isTopmost: a widget whose
// flags disagree fails both checks.
bool isNotTopmost(QWidget& w) {
    const bool widgetSays = !w.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (w.windowHandle()) return widgetSays && !w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    return widgetSays;
}

} // namespace

class tst_mpublic : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each one starts from the seams as
    // test_support scripts them.
    void init() { test_support::ScriptAllSeams(); }

    void topmostKeepsPlaceSizeAndVisibility_data() {
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown window") << true;
        QTest::newRow("hidden window") << false;
    }
    // The geometry is read after the optional show, so the comparisons catch only what SetTopmost
    // itself moves or resizes.
    void topmostKeepsPlaceSizeAndVisibility() {
        QFETCH(bool, shown);
        QWidget w;
        w.setGeometry(130, 140, 210, 120);
        if (shown) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
        }
        const QRect before = w.geometry();

        QVERIFY(mPublic::SetTopmost(&w, -1) != 0);
        QVERIFY(isTopmost(w));
        QVERIFY(mPublic::SetTopmost(&w, -1) != 0); // twice in a row stays topmost
        QVERIFY(isTopmost(w));
        QCOMPARE(w.isVisible(), shown);
        QCOMPARE(w.geometry(), before);

        QCOMPARE(mPublic::SetTopmost(&w, 1), 0); // a true value other than -1 takes it back
        QVERIFY(isNotTopmost(w));
        QCOMPARE(w.isVisible(), shown);
        QCOMPARE(w.geometry(), before);
    }

    // The Tool flag makes the starting flags differ from the defaults; clearing topmost on a
    // window that never had it must leave every flag bit as it was, Tool included.
    void notTopmostOnAnOrdinaryWindowChangesNothing() {
        QWidget w;
        w.setWindowFlag(Qt::Tool);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const Qt::WindowFlags before = w.windowFlags();
        QCOMPARE(mPublic::SetTopmost(&w, 0), 0);
        QCOMPARE(w.windowFlags(), before);
        QVERIFY(w.isVisible());
    }

    // The other window is made active first, so w is not active before the call; the final wait
    // then shows that the call itself activated w.
    void topmostActivatesTheWindow() {
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QWidget w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        mPublic::SetTopmost(&w, -1);
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

    // A modal dialog that makes itself topmost while it runs must go on running.
    void modalDialogStaysOpen() {
        // exec runs a nested event loop in which the zero-delay timer fires, so SetTopmost acts on
        // a dialog that is running. exec returns 42 only if the dialog was still running when the
        // second timer called done.
        QDialog dlg;
        bool visibleAfter = false;
        QTimer::singleShot(0, &dlg, [&] {
            mPublic::SetTopmost(&dlg, -1);
            visibleAfter = dlg.isVisible();
            QTimer::singleShot(0, &dlg, [&] { dlg.done(42); });
        });
        QCOMPARE(dlg.exec(), 42);
        QVERIFY(visibleAfter);
        QVERIFY(isTopmost(dlg));
    }

    // Setting window flags on a child widget can make it a top-level window, so the test checks
    // that it is still a child and still visible.
    void childWidgetIsNotTurnedIntoAWindow() {
        QWidget parent;
        auto* child = new QWidget(&parent);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        mPublic::SetTopmost(child, -1);
        QVERIFY(!child->isWindow());
        QVERIFY(child->isVisible());
    }

    // create writes the file, executable adds the owner and user execute bits, and association is
    // registered for the file name's suffix; for example, index.htm registers under htm.
    void findAssociatedExecutable_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<QString>("association"); // "%1" stands for the test folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("associated type") << "index.htm" << true << false << "/usr/bin/browser"
                                         << "/usr/bin/browser";
        QTest::newRow("type without a program") << "notes.zzq" << true << false << ""
                                                << "";
        QTest::newRow("file that does not exist") << "missing.htm" << false << false << "/usr/bin/browser"
                                                  << "";
        QTest::newRow("file the user may execute") << "tool.htm" << true << true << "/usr/bin/browser"
                                                   << "";
        QTest::newRow("association is the file itself") << "Viewer.bin" << true << false << "%1/Viewer.bin"
                                                        << "";
        QTest::newRow("same path in other letter case") << "Viewer.bin" << true << false << "%1/VIEWER.BIN"
                                                        << "";
        // The lookup is expected to cut the text at the NUL and drop the trailing blanks, leaving
        // /usr/bin/browser.
        QTest::newRow("trailing blanks and NUL removed")
            << "page.html" << true << false << QStringLiteral("/usr/bin/browser  ") + QChar(0) + "junk"
            << "/usr/bin/browser";
    }
    void findAssociatedExecutable() {
        QFETCH(QString, fileName);
        QFETCH(bool, create);
        QFETCH(bool, executable);
        QFETCH(QString, association);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath(fileName);
        if (create) QVERIFY(test_support::WriteFile(file, "<html></html>"));
        if (executable)
            QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner | QFile::ExeUser));
        // An empty association registers nothing. replace edits the fetched string in place,
        // turning %1/Viewer.bin into the temporary folder's own path, so those two rows point the
        // type at the file itself.
        if (!association.isEmpty())
            shell_exec::SetAssociation(QFileInfo(fileName).suffix(),
                                       association.replace(QStringLiteral("%1"), dir.path()));
        QCOMPARE(mPublic::FindAssociatedExecutable(file), expected);
        // FindAssociatedExecutable must only look up the program; any launch would show up in
        // History.
        QVERIFY(shell_exec::History().isEmpty()); // looking up starts nothing
    }
};

// Builds the application object and runs the private slots in declaration order, each data
// function before its test.
QTEST_MAIN(tst_mpublic)
#include "tst_mpublic.moc"
