// Pastes into every multi-line text box by every route a user has (Ctrl+V, Shift+Insert, a middle click,
// the Edit menu, the context menu, a drop), with a clipboard that holds nothing, nothing at all, only a
// picture, or text: a source without text inserts nothing and changes nothing, text is inserted.
// The selection that a middle click pastes exists only under a window system: those rows are skipped
// offscreen, and the test runs once more under a virtual X display for them.
#include "constructions/frmSelfConstructionBuilder.h"
#include "constructions/frmTagDescription.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/plain_text_box.h"
#include "shell/frmMemoPad.h"
#include "test_support.h"

#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <memory>

namespace {

enum class Box { EditorText, LineNumbers, BuilderSource, BuilderHelp, MemoPad, TagSource };
enum class Route { CtrlV, ShiftInsert, MiddleClick, EditMenu, ContextMenu, Drop };
enum class Clip { NoFormat, Cleared, Picture, Text };
// Where the pasted text goes: nowhere, at the caret, or where the click or the drop was.
enum class Expect { Unchanged, AtCaret, AtStart };

const QString kBefore = QStringLiteral("abc");
const QString kPasted = QStringLiteral("X\nY");

// What the clipboard (and, where there is one, the selection) holds for the case.
void fill(Clip clip) {
    QClipboard* c = QGuiApplication::clipboard();
    for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !c->supportsSelection()) continue;
        switch (clip) {
        case Clip::NoFormat:
            // What the window system hands over when nothing was copied: a source with no formats.
            c->setMimeData(new QMimeData, mode);
            break;
        case Clip::Cleared:
            c->clear(mode);
            break;
        case Clip::Picture: {
            auto* data = new QMimeData;
            QImage picture(4, 4, QImage::Format_RGB32);
            picture.fill(Qt::red);
            data->setImageData(picture);
            c->setMimeData(data, mode);
            break;
        }
        case Clip::Text:
            c->setText(kPasted, mode);
            break;
        }
    }
}

// The clipboard's content as a source of its own for a drop.
std::unique_ptr<QMimeData> dragged(Clip clip) {
    auto data = std::make_unique<QMimeData>();
    if (clip == Clip::Picture) data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    if (clip == Clip::Text) data->setText(kPasted);
    return data;
}

// Where the text starts in the box's viewport: a click or a drop there puts the caret before the first
// character.
QPoint startOfText(QPlainTextEdit* box) {
    return box->cursorRect(QTextCursor(box->document())).center();
}

void drop(QPlainTextEdit* box, Clip clip) {
    const std::unique_ptr<QMimeData> data = dragged(clip);
    const QPoint at = startOfText(box);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &enter);
    QDragMoveEvent move(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &move);
    QDropEvent dropped(QPointF(at), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box->viewport(), &dropped);
}

// The context menu's Paste, as a right click offers it; a box without a menu offers none.
void pasteFromContextMenu(QPlainTextEdit* box) {
    if (box->contextMenuPolicy() != Qt::DefaultContextMenu) return;
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste")) a->trigger();
}

} // namespace

Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Clip)
Q_DECLARE_METATYPE(Expect)

class tst_plain_text_box : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;

    // The box of the case, holding "abc" with the caret at its end, in a shown window.
    QPlainTextEdit* open(Box box) {
        switch (box) {
        case Box::EditorText:
        case Box::LineNumbers: {
            frmHTMLChild* w = editor_fixture::OpenDocument(kBefore);
            if (!w) return nullptr;
            w->txthtml->setFocus();
            w->txthtml->setSelStart(kBefore.size());
            return box == Box::EditorText ? static_cast<QPlainTextEdit*>(w->txthtml) : w->rtfLineNumber;
        }
        case Box::BuilderSource:
        case Box::BuilderHelp: {
            frmSelfConstructionBuilder* b = Forms<frmSelfConstructionBuilder>::holder().get();
            b->show();
            QPlainTextEdit* e = box == Box::BuilderSource ? b->txthtmlSource : b->txtDescription;
            return atEnd(e);
        }
        case Box::MemoPad: {
            frmMemoPad* pad = Forms<frmMemoPad>::holder().get();
            pad->show();
            return atEnd(pad->txtMemoPad);
        }
        case Box::TagSource: {
            frmTagDescription* d = Forms<frmTagDescription>::holder().get();
            d->show();
            return atEnd(d->rtfTagSource);
        }
        }
        return nullptr;
    }

    static QPlainTextEdit* atEnd(QPlainTextEdit* e) {
        e->setPlainText(kBefore);
        e->moveCursor(QTextCursor::End);
        QApplication::setActiveWindow(e->window());
        e->setFocus();
        return e;
    }

private slots:
    void initTestCase() {
        main_window_fixture::FreshProgramFolder(prog);
        main_window_fixture::ShownWithoutDatabaseLoad();
    }

    void init() {
        test_support::ScriptAllSeams();
        QApplication::setActiveWindow(&MainWindow());
    }

    void cleanup() {
        Forms<frmSelfConstructionBuilder>::holder().Unload();
        Forms<frmMemoPad>::holder().Unload();
        Forms<frmTagDescription>::holder().Unload();
        editor_fixture::DropAllEditors();
        QGuiApplication::clipboard()->clear();
    }

    void cleanupTestCase() { UnloadMainWindow(); }

    void pasteTakesTextOnly_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<Route>("route");
        QTest::addColumn<Clip>("clip");
        QTest::addColumn<Expect>("expect");
        const struct {
            Box box;
            const char* name;
        } boxes[] = {{Box::EditorText, "editor"},
                     {Box::LineNumbers, "line numbers"},
                     {Box::BuilderSource, "builder source"},
                     {Box::BuilderHelp, "builder help"},
                     {Box::MemoPad, "memo pad"},
                     {Box::TagSource, "tag description source"}};
        const struct {
            Route route;
            const char* name;
        } routes[] = {
            {Route::CtrlV, "Ctrl+V"},       {Route::ShiftInsert, "Shift+Insert"}, {Route::MiddleClick, "middle click"},
            {Route::EditMenu, "Edit menu"}, {Route::ContextMenu, "context menu"}, {Route::Drop, "drop"}};
        const struct {
            Clip clip;
            const char* name;
        } clips[] = {{Clip::NoFormat, "no format"},
                     {Clip::Cleared, "cleared"},
                     {Clip::Picture, "picture only"},
                     {Clip::Text, "text"}};
        for (const auto& b : boxes) {
            for (const auto& r : routes) {
                // The Edit menu pastes into the active document only.
                if (r.route == Route::EditMenu && b.box != Box::EditorText) continue;
                for (const auto& c : clips) {
                    Expect expect = Expect::Unchanged;
                    const bool takesText = b.box != Box::LineNumbers && c.clip == Clip::Text;
                    // The editor's text refuses every drop.
                    const bool refused = b.box == Box::EditorText && r.route == Route::Drop;
                    if (takesText && !refused)
                        expect = (r.route == Route::MiddleClick || r.route == Route::Drop) ? Expect::AtStart
                                                                                           : Expect::AtCaret;
                    QTest::addRow("%s, %s, %s", b.name, r.name, c.name) << b.box << r.route << c.clip << expect;
                }
            }
        }
    }

    void pasteTakesTextOnly() {
        QFETCH(Box, box);
        QFETCH(Route, route);
        QFETCH(Clip, clip);
        QFETCH(Expect, expect);
        if (route == Route::MiddleClick && !QGuiApplication::clipboard()->supportsSelection())
            QSKIP("no selection to paste without a window system");

        QPlainTextEdit* e = open(box);
        QVERIFY(e);
        QVERIFY(qobject_cast<PlainTextBox*>(e));
        const QString before = e->toPlainText();
        const int caret = e->textCursor().position();
        fill(clip);
        switch (route) {
        case Route::CtrlV:
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            break;
        case Route::ShiftInsert:
            QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Route::MiddleClick:
            QTest::mouseClick(e->viewport(), Qt::MiddleButton, {}, startOfText(e));
            break;
        case Route::EditMenu:
            MainWindow().mnuEditPaste_Click();
            break;
        case Route::ContextMenu:
            pasteFromContextMenu(e);
            break;
        case Route::Drop:
            drop(e, clip);
            break;
        }
        QCoreApplication::processEvents();
        switch (expect) {
        case Expect::Unchanged:
            QCOMPARE(e->toPlainText(), before);
            if (route != Route::MiddleClick) QCOMPARE(e->textCursor().position(), caret);
            break;
        case Expect::AtCaret:
            QCOMPARE(e->toPlainText(), kBefore + kPasted);
            break;
        case Expect::AtStart:
            QCOMPARE(e->toPlainText(), kPasted + kBefore);
            break;
        }
    }
};

QTEST_MAIN(tst_plain_text_box)
#include "tst_plain_text_box.moc"
