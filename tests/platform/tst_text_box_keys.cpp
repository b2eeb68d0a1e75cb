// Keys pressed with Alt on every kind of text box, handed to the window as the window system hands them
// over (shortcuts first, then the box with the focus): a key with Alt held types nothing, with or without
// Shift or Ctrl; AltGr, which is no Alt, types its characters; the editor's own key handling still sees
// the key, and Alt+letter still opens a menu.
#include "assistants/frmInsertLink.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/text_box_keys.h"
#include "shell/frmMemoPad.h"
#include "test_support.h"

#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {

enum class Box { EditorText, MemoPad, LinkField, SpinBox, CompletingField };

struct Key {
    char ascii;
    Qt::KeyboardModifiers held;
};

QString textOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    if (auto* spin = qobject_cast<QSpinBox*>(box)) return spin->text();
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

// Pressed and released in the box's window, with the modifier keys pressed before it as a user does.
void press(QWidget* box, const Key& key) {
    QTest::keyClick(box->window()->windowHandle(), key.ascii, key.held);
}

} // namespace

Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(QList<Key>)

class tst_text_box_keys : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    std::unique_ptr<QWidget> ownWindow;

    // The box of the case, empty, in its shown and active window, with the focus.
    QWidget* open(Box box) {
        QWidget* b = nullptr;
        switch (box) {
        case Box::EditorText: {
            frmHTMLChild* w = editor_fixture::OpenDocument(QString());
            b = w ? w->txthtml : nullptr;
            break;
        }
        case Box::MemoPad: {
            frmMemoPad* pad = Forms<frmMemoPad>::holder().get();
            pad->show();
            pad->txtMemoPad->clear();
            b = pad->txtMemoPad;
            break;
        }
        case Box::LinkField: {
            frmInsertLink* link = Forms<frmInsertLink>::holder().get();
            link->show();
            link->txtLink->clear();
            b = link->txtLink;
            break;
        }
        case Box::SpinBox: {
            // A spin box hands its keys to its own line edit, past the application's filters (the printer
            // dialog has them).
            ownWindow = std::make_unique<QWidget>();
            auto* spin = new QSpinBox(ownWindow.get());
            spin->setRange(0, 99999);
            spin->setValue(0);
            spin->clear();
            ownWindow->show();
            b = spin;
            break;
        }
        case Box::CompletingField: {
            // While a field's completions are up (the file dialogs' name field has them), its keys go to the
            // list of completions, which hands them to the field directly.
            ownWindow = std::make_unique<QWidget>();
            auto* field = new QLineEdit(ownWindow.get());
            auto* completer = new QCompleter(QStringList{QStringLiteral("AB@CD"), QStringLiteral("ABqzk"),
                                                         QStringLiteral("@x"), QStringLiteral("@7 x")},
                                             field);
            completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion); // up after every key typed
            field->setCompleter(completer);
            ownWindow->show();
            b = field;
            break;
        }
        }
        if (!b) return nullptr;
        QApplication::setActiveWindow(b->window());
        b->setFocus();
        return b;
    }

private slots:
    void initTestCase() {
        main_window_fixture::FreshProgramFolder(prog);
        main_window_fixture::ShownWithoutDatabaseLoad();
        text_box_keys::Install();
    }

    void init() { test_support::ScriptAllSeams(); }

    void cleanup() {
        ownWindow.reset();
        Forms<frmMemoPad>::holder().Unload();
        Forms<frmInsertLink>::holder().Unload();
        editor_fixture::DropAllEditors();
    }

    void cleanupTestCase() { UnloadMainWindow(); }

    void altKeysTypeNothing_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<QList<Key>>("keys");
        QTest::addColumn<QString>("typed");
        const Qt::KeyboardModifiers alt = Qt::AltModifier;
        // AltGr reaches Qt as the group switch, or as nothing held, with the character of its level.
        const QList<Key> altGrQ{{'@', Qt::GroupSwitchModifier}};
        const struct {
            Box box;
            const char* name;
            bool digits; // takes digits only
        } boxes[] = {{Box::EditorText, "editor's text", false},
                     {Box::MemoPad, "memo pad", false},
                     {Box::LinkField, "link field", false},
                     {Box::SpinBox, "spin box", true},
                     {Box::CompletingField, "field with its completions up", false}};
        for (const auto& b : boxes) {
            if (b.digits) {
                QTest::addRow("%s: 1, Alt+2, Alt+Shift+3, Ctrl+Alt+4, 5", b.name)
                    << b.box
                    << QList<Key>{{'1', {}},
                                  {'2', alt},
                                  {'3', alt | Qt::ShiftModifier},
                                  {'4', alt | Qt::ControlModifier},
                                  {'5', {}}}
                    << "15";
                continue;
            }
            QTest::addRow("%s: AB, Alt+Q, Alt+Z, Alt+K, AltGr+Q, CD", b.name)
                << b.box << QList<Key>{{'A', Qt::ShiftModifier},
                                       {'B', Qt::ShiftModifier},
                                       {'q', alt},
                                       {'z', alt},
                                       {'k', alt},
                                       altGrQ.first(),
                                       {'C', Qt::ShiftModifier},
                                       {'D', Qt::ShiftModifier}}
                << "AB@CD";
            QTest::addRow("%s: Alt+Shift+Q, Ctrl+Alt+Q", b.name)
                << b.box << QList<Key>{{'Q', alt | Qt::ShiftModifier}, {'q', alt | Qt::ControlModifier}} << "";
            QTest::addRow("%s: AltGr as no modifier, then Alt+digit and Alt+blank", b.name)
                << b.box << QList<Key>{{'@', {}}, {'7', alt}, {' ', alt}, {'x', {}}} << "@x";
        }
    }
    void altKeysTypeNothing() {
        QFETCH(Box, box);
        QFETCH(QList<Key>, keys);
        QFETCH(QString, typed);
        QWidget* b = open(box);
        QVERIFY(b);
        for (const Key& k : keys) {
            if (box == Box::CompletingField && (k.held & Qt::AltModifier) && !textOf(b).isEmpty())
                QVERIFY2(QApplication::activePopupWidget(), "the completions are up");
            press(b, k);
        }
        QCOMPARE(textOf(b), typed);
    }

    // The rule over random sessions of typing, caret moves and Backspace, letters, digits and blanks pressed
    // with Shift, Alt, Alt+Shift, Ctrl+Alt or AltGr: the box holds what the keys without Alt typed, in
    // order, as an editor would, and a key with Alt held leaves text and caret as they were.
    void randomSessionsTypeOnlyWithoutAlt_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 10; ++seed) {
            QTest::addRow("editor's text, seed %u", seed) << Box::EditorText << seed;
            QTest::addRow("memo pad, seed %u", seed) << Box::MemoPad << seed;
            QTest::addRow("link field, seed %u", seed) << Box::LinkField << seed;
            QTest::addRow("field with its completions, seed %u", seed) << Box::CompletingField << seed;
        }
    }
    void randomSessionsTypeOnlyWithoutAlt() {
        QFETCH(Box, box);
        QFETCH(quint32, seed);
        QWidget* b = open(box);
        QVERIFY(b);
        QRandomGenerator rng(seed);
        // Letters no menu, button or option of these windows takes with Alt.
        static const char typable[] = "bqzkxBQ@7 ";
        static const Qt::KeyboardModifiers held[] = {Qt::NoModifier,
                                                     Qt::ShiftModifier,
                                                     Qt::AltModifier,
                                                     Qt::AltModifier | Qt::ShiftModifier,
                                                     Qt::AltModifier | Qt::ControlModifier,
                                                     Qt::GroupSwitchModifier};
        QString expected;
        qsizetype caret = 0;
        for (int step = 0; step < 40; ++step) {
            const int what = rng.bounded(10);
            if (what == 0) {
                QTest::keyClick(b->window()->windowHandle(), Qt::Key_Left);
                caret = std::max<qsizetype>(0, caret - 1);
            } else if (what == 1) {
                QTest::keyClick(b->window()->windowHandle(), Qt::Key_Right);
                caret = std::min(expected.size(), caret + 1);
            } else if (what == 2) {
                QTest::keyClick(b->window()->windowHandle(), Qt::Key_Backspace);
                if (caret > 0) expected.remove(--caret, 1);
            } else {
                const char c = typable[rng.bounded(int(sizeof typable) - 1)];
                const Qt::KeyboardModifiers m = held[rng.bounded(int(std::size(held)))];
                press(b, {c, m});
                if (!(m & Qt::AltModifier)) expected.insert(caret++, QLatin1Char(c));
            }
            QCOMPARE(textOf(b), expected);
        }
    }

    // The editor's key handling still runs for the letter pressed with Alt, though nothing is typed: its
    // key-down marks the document changed. The Alt key's own press marks it too, so the mark is cleared
    // between the two.
    void altKeyStillReachesTheEditor() {
        frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("AB"));
        QVERIFY(w);
        QApplication::setActiveWindow(w->window());
        w->txthtml->setFocus();
        const int slot = w->Slot();
        QWindow* window = w->window()->windowHandle();
        QTest::keyPress(window, Qt::Key_Alt);
        QCOMPARE(EditorSlotFlags[2][slot], int16_t(1));
        EditorSlotFlags[2][slot] = 0;
        QTest::simulateEvent(window, true, Qt::Key_Q, Qt::AltModifier, QStringLiteral("q"), false);
        QCOMPARE(EditorSlotFlags[2][slot], int16_t(1));
        QTest::simulateEvent(window, false, Qt::Key_Q, Qt::AltModifier, QStringLiteral("q"), false);
        QTest::keyRelease(window, Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(w->txthtml->toPlainText(), QStringLiteral("AB"));
    }

    // Alt+letter still belongs to the menus: Alt+F opens the File menu from the editor's text.
    void altLetterStillOpensAMenu() {
        frmHTMLChild* w = editor_fixture::OpenDocument(QString());
        QVERIFY(w);
        QApplication::setActiveWindow(w->window());
        w->txthtml->setFocus();
        press(w->txthtml, {'f', Qt::AltModifier});
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu, MainWindow().mnuFile);
        menu->close();
        QCOMPARE(w->txthtml->toPlainText(), QString());
    }
};

QTEST_MAIN(tst_text_box_keys)
#include "tst_text_box_keys.moc"
