// The common dialogs, scripted and real: the translation of the dialogs' filter texts, the names Qt's file
// dialogs propose and show in their questions, and what they look at to list a folder.
#include "editor/document_files.h"
#include "platform/common_dialog.h"
#include "platform/msgbox.h"
#include "platform/qt_dialogs.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Runs fn on the modal window or popup menu of kind T as soon as it is up in its own event loop; gives up
// after so many event passes without one.
template <typename T> void WhenUp(const std::function<void(T*)>& fn, int passes = 2000) {
    QTimer::singleShot(0, qApp, [fn, passes] {
        QWidget* top = QApplication::activePopupWidget();
        if (!top) top = QApplication::activeModalWidget();
        if (auto* w = qobject_cast<T*>(top))
            fn(w);
        else if (passes > 0)
            WhenUp<T>(fn, passes - 1);
    });
}

void WhenFileDialogShows(const std::function<void(QFileDialog*)>& fn) {
    WhenUp<QFileDialog>(fn);
}

// What a message box asked, as it showed it.
struct Asked {
    QString text;
    bool plain = false; // the box's text format
    QString labelText;  // the text its label draws
    bool labelPlain = false;
};

// Every message box a test meets while it runs: the one it expects is answered by the test; any other is
// noted and closed at once, so that a box the code should not raise fails the test instead of waiting for an
// answer no one gives.
class BoxGuard : public QObject {
public:
    std::function<void(QMessageBox*)> next; // the answer to the box expected next
    QStringList unexpected;                 // the texts of the boxes no test expected

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Show) return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box) return false;
        // Once the box waits in its own event loop.
        QTimer::singleShot(0, box, [this, box, answer = std::exchange(next, nullptr)] {
            if (answer) {
                answer(box);
            } else {
                unexpected << box->text();
                QTest::keyClick(box, Qt::Key_Escape); // as a user closes it: its No or Cancel
            }
        });
        return false;
    }
};

BoxGuard* Guard() {
    static BoxGuard* guard = [] {
        auto* g = new BoxGuard;
        qApp->installEventFilter(g);
        return g;
    }();
    return guard;
}

// Answers the next message box with `button`, noting what it asked.
void AnswerNextBox(Asked& asked, QMessageBox::StandardButton button) {
    Guard()->next = [&asked, button](QMessageBox* box) {
        asked.text = box->text();
        asked.plain = box->textFormat() == Qt::PlainText;
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            asked.labelText = label->text();
            asked.labelPlain = label->textFormat() == Qt::PlainText;
        }
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            box->reject();
    };
}

// Opens of files in one folder, as the kernel reports them (inotify).
class OpensIn {
public:
    explicit OpensIn(const QString& dir) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) inotify_add_watch(fd_, QFile::encodeName(dir).constData(), IN_OPEN | IN_ACCESS);
    }
    ~OpensIn() {
        if (fd_ >= 0) close(fd_);
    }
    bool watching() const { return fd_ >= 0; }
    // The names opened or read since the last call (the folder's own listing names none).
    QStringList names() {
        QStringList out;
        alignas(inotify_event) char buf[64 * 1024];
        for (;;) {
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* ev = reinterpret_cast<const inotify_event*>(buf + at);
                if (ev->len > 0) out << QFile::decodeName(ev->name);
                at += ssize_t(sizeof(inotify_event)) + ev->len;
            }
        }
        out.removeDuplicates();
        return out;
    }

private:
    int fd_;
};

// The real open dialog at `folder`, `name` typed into its name field and Enter pressed, with `beforeEnter`
// run just before (to expect a box); whether a file was chosen. The dialog is closed if it stays open.
bool OpenByTypedName(CommonDialog& d, const QString& folder, const QString& name,
                     const std::function<void()>& beforeEnter = {}) {
    d.DialogTitle = QStringLiteral("Open File");
    d.Filter = QStringLiteral("All Files (*.*)|*.*");
    d.InitDir = folder;
    WhenFileDialogShows([&](QFileDialog* dlg) {
        const auto closeDialog = qScopeGuard([dlg] {
            if (dlg->isVisible()) dlg->reject();
        });
        auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        edit->setText(name);
        if (beforeEnter) beforeEnter();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    return d.ShowOpen();
}

enum class Route { TypedName, MenuDelete, DeleteKey, LookIn };

// The list of files the dialog shows: its detail view or its list view, whichever is up.
QAbstractItemView* ShownList(QFileDialog* dlg) {
    for (const char* name : {"treeView", "listView"})
        if (auto* view = dlg->findChild<QAbstractItemView*>(QLatin1String(name)); view && view->isVisible())
            return view;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Route)

class tst_common_dialog : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    QByteArray oldHome;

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

    // The program's rules for Qt's own dialogs, as it starts with them. The printer dialog lists the home
    // folder: one of the test's own.
    void initTestCase() {
        qt_dialogs::Install();
        Guard();
        QVERIFY(home.isValid());
        oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
    }
    void cleanupTestCase() { qputenv("HOME", oldHome); }

    void init() {
        dialog_seam::BeginScript();
        Guard()->next = nullptr;
        Guard()->unexpected.clear();
    }
    void cleanup() {
        dialog_seam::EndScript();
        QVERIFY2(Guard()->unexpected.isEmpty(), qPrintable(Guard()->unexpected.join(u'|')));
        QVERIFY2(!Guard()->next, "the box the test waited for did not come");
    }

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
        // A folder's name enters the folder.
        QTest::newRow("a folder that exists") << "sub"
                                              << "sub.txt" << true << 0 << 0;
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
        const bool folder = name == QLatin1String("sub");
        if (folder) QVERIFY(QDir(dir.path()).mkdir(name));
        for (const QString& file : exists && !folder ? QStringList{name, namesake} : QStringList{namesake}) {
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        CommonDialog d;
        d.DialogTitle = QStringLiteral("Save File As");
        d.Filter = QStringLiteral("All Files (*.*)|*.*");
        d.FileName = dir.filePath(QStringLiteral("other.txt"));
        d.Flags = flags;
        bool leftOpen = false;
        QString shownFolder;
        // A box the program did not ask through its own message box is one the guard fails the test on.
        WhenFileDialogShows([&](QFileDialog* dlg) {
            auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
            if (dlg->isVisible()) {
                leftOpen = true;
                shownFolder = dlg->directory().absolutePath();
                dlg->reject();
            }
        });
        const bool chosen = d.ShowSave();
        if (folder) {
            QVERIFY(msgbox_seam::History().isEmpty());
            QVERIFY(!chosen);
            QCOMPARE(shownFolder, QDir(dir.filePath(name)).absolutePath());
            return;
        }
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

    // Every question and message Qt's file dialogs ask names the file exactly, in plain text, in every
    // file dialog: a name typed that does not exist, the Delete of the list's menu and of its key, a folder
    // of Look in that is gone. The answer acts on the file named: Yes deletes it and keeps the namesake it
    // would read as in rich text.
    void qtMessagesNameTheFileExactly_data() {
        QTest::addColumn<Route>("route");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("namesake"); // there beside it: what the name reads as when drawn as markup
        QTest::addColumn<QString>("message");  // "$DIR" stands for the folder
        QTest::addColumn<int>("answer");
        const QString notFound = QStringLiteral("\nFile not found.\nPlease verify the correct file name was given.");
        const QString odd = QStringLiteral("ex <b>1&amp;.html");
        const QString oddRead = QStringLiteral("ex 1&.html");
        for (const bool save : {false, true}) {
            const char* which = save ? "save" : "open";
            if (!save) {
                QTest::addRow("open, a missing name with markup")
                    << Route::TypedName << save << "missing <b>x.html"
                    << "missing x.html" << QStringLiteral("missing <b>x.html") + notFound << int(QMessageBox::Ok);
                QTest::addRow("open, a missing name with an entity")
                    << Route::TypedName << save << "<b>q&amp;r.html"
                    << "q&r.html" << QStringLiteral("<b>q&amp;r.html") + notFound << int(QMessageBox::Ok);
            }
            QTest::addRow("%s, Delete of the menu, Yes", which)
                << Route::MenuDelete << save << odd << oddRead
                << QStringLiteral("Are you sure you want to delete '%1'?").arg(odd) << int(QMessageBox::Yes);
            QTest::addRow("%s, Delete of the menu, No", which)
                << Route::MenuDelete << save << odd << oddRead
                << QStringLiteral("Are you sure you want to delete '%1'?").arg(odd) << int(QMessageBox::No);
            QTest::addRow("%s, Delete key, Yes", which)
                << Route::DeleteKey << save << odd << oddRead
                << QStringLiteral("Are you sure you want to delete '%1'?").arg(odd) << int(QMessageBox::Yes);
            QTest::addRow("%s, a folder of Look in that is gone", which)
                << Route::LookIn << save << "<b>gone&amp;"
                << "gone&"
                << "$DIR/<b>gone&amp;\nDirectory not found.\nPlease verify the correct directory name was given."
                << int(QMessageBox::Ok);
        }
    }
    void qtMessagesNameTheFileExactly() {
        QFETCH(Route, route);
        QFETCH(bool, save);
        QFETCH(QString, name);
        QFETCH(QString, namesake);
        QFETCH(QString, message);
        QFETCH(int, answer);
        dialog_seam::EndScript();
        msgbox_seam::BeginScript(); // the program's own replace question, should one come
        const auto endScript = qScopeGuard([] { msgbox_seam::EndScript(); });
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("folder"));
        QVERIFY(QDir().mkdir(dir));
        const auto make = [&](const QString& file) {
            QFile f(dir + u'/' + file);
            return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
        };
        if (route == Route::LookIn) {
            QVERIFY(QDir(dir).mkdir(name));
            QVERIFY(QDir(dir).mkdir(namesake));
        } else {
            if (route != Route::TypedName) QVERIFY(make(name));
            QVERIFY(make(namesake));
        }

        CommonDialog d;
        d.DialogTitle = save ? QStringLiteral("Save File As") : QStringLiteral("Open File");
        d.Filter = QStringLiteral("All Files (*.*)|*.*");
        d.InitDir = dir;
        Asked asked;
        bool routeTaken = false;
        WhenFileDialogShows([&](QFileDialog* dlg) {
            const auto closeDialog = qScopeGuard([dlg] {
                if (dlg->isVisible()) dlg->reject();
            });
            QApplication::setActiveWindow(dlg);
            QAbstractItemView* list = ShownList(dlg);
            QVERIFY(list);
            auto* model = qobject_cast<QFileSystemModel*>(list->model());
            QVERIFY(model);
            const QString path = dir + u'/' + name;
            switch (route) {
            case Route::TypedName: {
                auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(edit);
                edit->setText(name);
                AnswerNextBox(asked, QMessageBox::StandardButton(answer));
                QTest::keyClick(edit, Qt::Key_Return);
                routeTaken = true;
                break;
            }
            case Route::MenuDelete:
            case Route::DeleteKey: {
                // The file as the list shows it, once the folder's listing has come in.
                QTRY_VERIFY(model->rowCount(model->index(dir)) == 2);
                const QModelIndex item = model->index(path);
                QVERIFY(item.isValid());
                list->setCurrentIndex(item);
                list->setFocus();
                AnswerNextBox(asked, QMessageBox::StandardButton(answer));
                if (route == Route::DeleteKey) {
                    QTest::keyClick(list, Qt::Key_Delete);
                    routeTaken = true;
                    break;
                }
                // The list's own menu, at the file, and its Delete clicked.
                WhenUp<QMenu>([&](QMenu* menu) {
                    for (QAction* a : menu->actions())
                        if (a->objectName() == QLatin1String("qt_delete_action") && a->isEnabled()) {
                            routeTaken = true;
                            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                            return;
                        }
                    menu->close();
                });
                QTRY_COMPARE(list->indexAt(list->visualRect(item).center()), item); // laid out
                const QPoint at = list->visualRect(item).center();
                QContextMenuEvent menuKey(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
                QCoreApplication::sendEvent(list->viewport(), &menuKey);
                break;
            }
            case Route::LookIn: {
                // The folder was visited; by the time it is chosen again in Look in, it is gone.
                dlg->setHistory({path});
                auto* lookIn = dlg->findChild<QComboBox*>(QStringLiteral("lookInCombo"));
                QVERIFY(lookIn);
                lookIn->showPopup();
                int row = -1;
                for (int i = 0; i < lookIn->count(); ++i)
                    if (lookIn->itemData(i, Qt::UserRole + 1).toUrl() == QUrl::fromLocalFile(path)) row = i;
                QVERIFY2(row >= 0, "the visited folder is offered");
                QVERIFY(QDir(dir).rmdir(name));
                AnswerNextBox(asked, QMessageBox::StandardButton(answer));
                lookIn->view()->setCurrentIndex(lookIn->model()->index(row, 0));
                QTest::keyClick(lookIn->view(), Qt::Key_Return);
                routeTaken = true;
                break;
            }
            }
        });
        const bool chosen = save ? d.ShowSave() : d.ShowOpen();
        QVERIFY(routeTaken);
        QVERIFY(!chosen);
        QVERIFY(msgbox_seam::History().isEmpty());
        const QString expected = QString(message).replace(QLatin1String("$DIR"), dir);
        QCOMPARE(asked.text, expected);
        QVERIFY(asked.plain);
        QCOMPARE(asked.labelText, expected);
        QVERIFY(asked.labelPlain);
        if (route == Route::MenuDelete || route == Route::DeleteKey) {
            QCOMPARE(QFileInfo::exists(dir + u'/' + name), answer != QMessageBox::Yes);
            QVERIFY(QFileInfo::exists(dir + u'/' + namesake));
        }
    }

    // The rule over random names of the pieces users' names hold (markup, entities, ampersands, blanks at
    // either end, "%1", "[*]", accents): a name typed into the open dialog that names no file is named in
    // Qt's message exactly, in plain text.
    void missingNameIsNamedExactly_data() {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 24; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }
    void missingNameIsNamedExactly() {
        QFETCH(quint32, seed);
        dialog_seam::EndScript();
        QRandomGenerator rng(seed);
        static const QString pieces[] = {QStringLiteral("<b>"),  QStringLiteral("<i>"), QStringLiteral("&amp;"),
                                         QStringLiteral("&"),    QStringLiteral(" "),    QStringLiteral("x"),
                                         QStringLiteral("%1"),   QStringLiteral("[*]"),  QStringLiteral("\u00e9"),
                                         QStringLiteral(".html")};
        QString name;
        while (name.trimmed().isEmpty() || name.size() < 3)
            name += pieces[rng.bounded(int(std::size(pieces)))];
        QTemporaryDir dir;
        CommonDialog d;
        Asked asked;
        QVERIFY(!OpenByTypedName(d, dir.path(), name, [&] { AnswerNextBox(asked, QMessageBox::Ok); }));
        const QString expected =
            name + QStringLiteral("\nFile not found.\nPlease verify the correct file name was given.");
        QCOMPARE(asked.text, expected);
        QVERIFY(asked.plain);
        QCOMPARE(asked.labelText, expected);
        QVERIFY(asked.labelPlain);
    }

    // A file dialog tells what it lists from names and status alone: listing a folder, with the start
    // file selected and the folder typed into the name field (its completion lists it again), opens none
    // of its files, though their names tell no type and their contents would (a file whose reads block
    // would stop the program here). A known extension still gives the type its name tells.
    void listingOpensNoFile_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }
    void listingOpensNoFile() {
        QFETCH(bool, save);
        dialog_seam::EndScript();
        QTemporaryDir tmp;
        const QString dir = tmp.path();
        const QMap<QString, QByteArray> files{{QStringLiteral("notes"), "plain words\n"},
                                              {QStringLiteral("page.html"), "<html><body>x</body></html>\n"},
                                              {QStringLiteral("picture"), QByteArray("\x89PNG\r\n\x1a\n", 8)},
                                              {QStringLiteral("script.zz9"), "#!/bin/sh\necho\n"}};
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QFile f(dir + u'/' + it.key());
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(it.value()), it.value().size());
        }
        OpensIn opens(dir);
        QVERIFY(opens.watching());
        QVERIFY(opens.names().isEmpty());

        CommonDialog d;
        d.DialogTitle = QStringLiteral("Look");
        d.Filter = QStringLiteral("All Files (*.*)|*.*");
        d.FileName = dir + QStringLiteral("/notes");
        QStringList types, opened;
        bool listed = false;
        WhenFileDialogShows([&](QFileDialog* dlg) {
            const auto closeDialog = qScopeGuard([dlg] { dlg->reject(); });
            QAbstractItemView* list = ShownList(dlg);
            QVERIFY(list);
            auto* model = qobject_cast<QFileSystemModel*>(list->model());
            QVERIFY(model);
            QTRY_COMPARE(model->rowCount(model->index(dir)), int(files.size()));
            auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            QTest::keyClicks(edit, dir + u'/');
            for (const QString& name : files.keys()) {
                const QModelIndex item = model->index(dir + u'/' + name);
                QVERIFY(!item.data(Qt::DecorationRole).value<QIcon>().isNull());
                types << model->type(item);
            }
            QCoreApplication::processEvents();
            opened = opens.names();
            listed = true;
        });
        if (save)
            d.ShowSave();
        else
            d.ShowOpen();
        QVERIFY(listed);
        QCOMPARE(opened, QStringList());
        const QMimeDatabase mimes;
        QCOMPARE(types.value(files.keys().indexOf(QStringLiteral("page.html"))),
                 mimes.mimeTypeForName(QStringLiteral("text/html")).comment());
    }

    // The open dialog takes a file that exists as it is named, asking nothing: a replace question belongs
    // to saving alone.
    void openDialogTakesAnExistingFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a page") << "page.html";
        QTest::newRow("a name that looks like markup") << "ex <b>1&amp;.html";
    }
    void openDialogTakesAnExistingFile() {
        QFETCH(QString, name);
        dialog_seam::EndScript(); // the real dialog, and any question a real box the guard would meet
        QTemporaryDir dir;
        QVERIFY(test_support::WriteFile(dir.filePath(name), "x"));
        CommonDialog d;
        QVERIFY(OpenByTypedName(d, dir.path(), name));
        QCOMPARE(d.FileName, dir.filePath(name));
    }

    // The printer dialog's output-file field offers the files of the home folder, and of a folder typed
    // into it, as completions: listing them opens none of them (a file whose reads block would stop the
    // program as the dialog opens).
    void printerDialogListingOpensNoFile() {
        dialog_seam::EndScript();
        const QString sub = home.filePath(QStringLiteral("sub"));
        QVERIFY(QDir().mkpath(sub));
        const QStringList names{QStringLiteral("notes"), QStringLiteral("picture"), QStringLiteral("page.html")};
        for (const QString& folder : {home.path(), sub})
            for (const QString& name : names)
                QVERIFY(
                    test_support::WriteFile(folder + u'/' + name, name == QLatin1String("picture")
                                                                      ? QByteArray("\x89PNG\r\n\x1a\n", 8)
                                                                      : QByteArray("<html><body>x</body></html>\n")));
        const auto removeFiles = qScopeGuard([&] {
            QDir(sub).removeRecursively();
            for (const QString& name : names)
                QFile::remove(home.filePath(name));
        });
        OpensIn opensHome(home.path()), opensSub(sub);
        QVERIFY(opensHome.watching() && opensSub.watching());
        QPrinter& printer = ThePrinter();
        const QString oldOutput = printer.outputFileName();
        const auto restore = qScopeGuard([&] { printer.setOutputFileName(oldOutput); });
        printer.setOutputFileName(home.filePath(QStringLiteral("out.pdf")));
        QStringList opened;
        bool listed = false;
        WhenUp<QPrintDialog>([&](QPrintDialog* dlg) {
            const auto closeDialog = qScopeGuard([dlg] { dlg->reject(); });
            auto* model = dlg->findChild<QFileSystemModel*>();
            QVERIFY(model);
            QTRY_VERIFY(model->rowCount(model->index(home.path())) >= int(names.size()));
            auto* field = dlg->findChild<QLineEdit*>(QStringLiteral("filename"));
            QVERIFY(field);
            QVERIFY(field->isEnabled() && field->completer());
            field->clear();
            field->setFocus();
            QTest::keyClicks(field, sub + u'/');
            QTRY_COMPARE(model->rowCount(model->index(sub)), int(names.size()));
            QCoreApplication::processEvents();
            // Files only: a folder is opened to list it.
            for (const QString& name : opensHome.names())
                if (name != QLatin1String("sub")) opened << name;
            opened << opensSub.names();
            listed = true;
        });
        CommonDialog d;
        QVERIFY(!d.ShowPrinter());
        QVERIFY(listed);
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(u'|')));
    }

    // The printer dialog's question before it prints over a file names the file exactly, in plain text.
    void printerOverwriteQuestionNamesTheFileExactly() {
        dialog_seam::EndScript();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("<b>x.pdf"));
        QVERIFY(test_support::WriteFile(path, "x"));
        QVERIFY(test_support::WriteFile(dir.filePath(QStringLiteral("x.pdf")), "x"));
        QPrinter& printer = ThePrinter();
        const QString oldOutput = printer.outputFileName();
        const auto restore = qScopeGuard([&] { printer.setOutputFileName(oldOutput); });
        printer.setOutputFileName(path);
        Asked asked;
        WhenUp<QPrintDialog>([&](QPrintDialog* dlg) {
            const auto closeDialog = qScopeGuard([dlg] {
                if (dlg->isVisible()) dlg->reject();
            });
            auto* buttons = dlg->findChild<QDialogButtonBox*>();
            QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
            AnswerNextBox(asked, QMessageBox::No);
            buttons->button(QDialogButtonBox::Ok)->click(); // asks, and stays open on No
        });
        CommonDialog d;
        QVERIFY(!d.ShowPrinter());
        const QString expected = path + QStringLiteral(" already exists.\nDo you want to overwrite it?");
        QCOMPARE(asked.text, expected);
        QVERIFY(asked.plain);
        QCOMPARE(asked.labelText, expected);
        QVERIFY(asked.labelPlain);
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
