// Drops on every kind of text box, delivered to the window as the window system delivers them, with
// every set of actions a source may offer: a drop that carries files is answered none and inserts
// nothing, the editor's text answers none to every drop, and text keeps Qt's own handling, except that
// text a box does not take (a read-only box, a field that refuses it) is answered none, already while
// it is dragged.
#include "assistants/frmInsertLink.h"
#include "constructions/field_limit.h"
#include "constructions/frmSelfConstructionBuilder.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/text_box_drops.h"
#include "shell/frmMemoPad.h"
#include "shell/frmPreferences.h"
#include "test_support.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {

enum class Box {
    EditorText,
    LineNumbers,
    MemoPad,
    BuilderSource,
    BuilderHeader,
    LinkField,
    LinkSchema,
    PropertiesPath,
    PropertiesExtension
};
enum class Data { Files, Text, FilesAndText, LongText, Unstorable };

struct Offer {
    Qt::DropActions actions;
    Qt::KeyboardModifiers keys; // Shift makes move the proposed action where it is offered
};

const QString kBefore = QStringLiteral("abc");
const QString kText = QStringLiteral("dropped");
// Longer than any field of the builder; a character that Windows-1252 cannot hold.
const QString kLongText = QString(2000, QLatin1Char('x'));
const QString kUnstorable = QStringLiteral("\u2192");

// What an X11 source is told of the target's answer: nothing taken is none; a taken drop without an
// action reads as a copy.
Qt::DropAction told(const QDropEvent& e) {
    if (!e.isAccepted()) return Qt::IgnoreAction;
    return e.dropAction() == Qt::IgnoreAction ? Qt::CopyAction : e.dropAction();
}

struct Answers {
    Qt::DropAction duringDrag = Qt::IgnoreAction; // to the last move
    Qt::DropAction toDrop = Qt::IgnoreAction;
};

// A drag that enters the box's window at the box, moves there and drops, handed to the window as the
// platform hands it over: the enter first, then the move, which starts out taken with the enter's
// action; the drop comes whatever the move's answer was (not every source holds back).
Answers dragAndDrop(QWidget* target, const QMimeData* data, const Offer& offer) {
    QWidget* top = target->window();
    QWindow* window = top->windowHandle();
    Answers out;
    if (!window) return out;
    const QPoint at = target->mapTo(top, target->rect().center());
    QDragEnterEvent enter(at, offer.actions, data, Qt::LeftButton, offer.keys);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, offer.actions, data, Qt::LeftButton, offer.keys);
    if (enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction && (offer.actions & enter.dropAction())) {
        move.setDropAction(enter.dropAction());
        move.accept();
    }
    QCoreApplication::sendEvent(window, &move);
    out.duringDrag = told(move);
    QDropEvent drop(QPointF(at), offer.actions, data, Qt::LeftButton, offer.keys);
    QCoreApplication::sendEvent(window, &drop);
    out.toDrop = told(drop);
    return out;
}

QString textOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

} // namespace

Q_DECLARE_METATYPE(Box)
Q_DECLARE_METATYPE(Data)

class tst_text_box_drops : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    QString droppedFile;

    // The box of the case, in a shown window, holding "abc" where it takes text; for a multi-line box, its viewport,
    // where drops arrive.
    QWidget* open(Box box, QWidget** target) {
        QWidget* b = nullptr;
        switch (box) {
        case Box::EditorText:
        case Box::LineNumbers: {
            frmHTMLChild* w = editor_fixture::OpenDocument(kBefore);
            if (!w) return nullptr;
            b = box == Box::EditorText ? static_cast<QWidget*>(w->txthtml) : w->rtfLineNumber;
            break;
        }
        case Box::MemoPad: {
            frmMemoPad* pad = Forms<frmMemoPad>::holder().get();
            pad->show();
            b = pad->txtMemoPad;
            pad->txtMemoPad->setPlainText(kBefore);
            break;
        }
        case Box::BuilderSource:
        case Box::BuilderHeader: {
            frmSelfConstructionBuilder* builder = Forms<frmSelfConstructionBuilder>::holder().get();
            builder->show();
            if (box == Box::BuilderSource) {
                b = builder->txthtmlSource;
                builder->txthtmlSource->setPlainText(kBefore);
            } else {
                b = builder->txtHeader;
                builder->txtHeader->setText(kBefore);
            }
            break;
        }
        case Box::PropertiesPath:
        case Box::PropertiesExtension: {
            frmPreferences* properties = Forms<frmPreferences>::holder().get();
            properties->show();
            QLineEdit* line = nullptr;
            if (box == Box::PropertiesPath) {
                properties->SelectTab(7);
                line = properties->txtJavaPath[0];
            } else {
                properties->SelectTab(1);
                properties->optOtherFileBinding[1]->setChecked(true); // the extension takes text
                line = properties->txtFileExtension;
            }
            line->setText(kBefore);
            b = line;
            break;
        }
        case Box::LinkField:
        case Box::LinkSchema: {
            frmInsertLink* link = Forms<frmInsertLink>::holder().get();
            link->show();
            QLineEdit* line = box == Box::LinkField ? link->txtLink : link->txtSchema;
            line->setText(kBefore);
            b = line;
            break;
        }
        }
        if (!b) return nullptr;
        QApplication::setActiveWindow(b->window());
        if (auto* plain = qobject_cast<QPlainTextEdit*>(b))
            *target = plain->viewport();
        else
            *target = b;
        return b;
    }

    std::unique_ptr<QMimeData> dragged(Data data) const {
        auto m = std::make_unique<QMimeData>();
        if (data == Data::Files || data == Data::FilesAndText) m->setUrls({QUrl::fromLocalFile(droppedFile)});
        // A file manager offers the file's name as text beside it.
        if (data == Data::FilesAndText) m->setText(droppedFile);
        if (data == Data::Text) m->setText(kText);
        if (data == Data::LongText) m->setText(kLongText);
        if (data == Data::Unstorable) m->setText(kUnstorable);
        return m;
    }

private slots:
    void initTestCase() {
        main_window_fixture::FreshProgramFolder(prog);
        main_window_fixture::ShownWithoutDatabaseLoad();
        text_box_drops::Install();
        QVERIFY(prog->writeFile(QStringLiteral("dropped.html"), "<p>dropped</p>"));
        droppedFile = prog->filePath(QStringLiteral("dropped.html"));
    }

    void init() {
        test_support::ScriptAllSeams();
        msgbox_seam::Clear();
        QApplication::setActiveWindow(&MainWindow());
    }

    void cleanup() {
        Forms<frmSelfConstructionBuilder>::holder().Unload();
        Forms<frmMemoPad>::holder().Unload();
        Forms<frmInsertLink>::holder().Unload();
        Forms<frmPreferences>::holder().Unload();
        editor_fixture::DropAllEditors();
    }

    void cleanupTestCase() { UnloadMainWindow(); }

    void dropAnswer_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<Data>("data");
        QTest::addColumn<int>("actions");
        QTest::addColumn<int>("keys");
        QTest::addColumn<bool>("takes");
        const struct {
            Box box;
            const char* name;
            bool editable;
            bool limited;    // a record field's length
            bool storesText; // a record field's characters
        } boxes[] = {{Box::EditorText, "editor's text", false, false, false},
                     {Box::LineNumbers, "line numbers", false, false, false},
                     {Box::MemoPad, "memo pad", true, false, false},
                     {Box::BuilderSource, "builder's source", true, true, true},
                     {Box::BuilderHeader, "builder's header", true, true, true},
                     {Box::LinkField, "link field", true, false, false},
                     {Box::LinkSchema, "read-only link schema", false, false, false},
                     {Box::PropertiesPath, "Properties' compiler path", true, true, true},
                     // Cut to its width when stored, as typed text is.
                     {Box::PropertiesExtension, "Properties' file extension", true, false, true}};
        const struct {
            Data data;
            const char* name;
        } kinds[] = {{Data::Files, "files"},
                     {Data::Text, "text"},
                     {Data::FilesAndText, "files and text"},
                     {Data::LongText, "long text"},
                     {Data::Unstorable, "unstorable text"}};
        const struct {
            Qt::DropActions actions;
            Qt::KeyboardModifiers keys;
            const char* name;
        } offers[] = {{Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier, "copy and move, move proposed"},
                      {Qt::MoveAction, Qt::NoModifier, "move only"},
                      {Qt::CopyAction, Qt::NoModifier, "copy only"},
                      {Qt::LinkAction, Qt::NoModifier, "link only"}};
        for (const auto& b : boxes)
            for (const auto& k : kinds)
                for (const auto& o : offers) {
                    const bool files = k.data == Data::Files || k.data == Data::FilesAndText;
                    const bool refusedByField =
                        (b.limited && k.data == Data::LongText) || (b.storesText && k.data == Data::Unstorable);
                    const bool takes = b.editable && !files && !refusedByField;
                    QTest::addRow("%s, %s, %s", b.name, k.name, o.name)
                        << b.box << k.data << int(o.actions) << int(o.keys) << takes;
                }
    }

    void dropAnswer() {
        QFETCH(Box, box);
        QFETCH(Data, data);
        QFETCH(int, actions);
        QFETCH(int, keys);
        QFETCH(bool, takes);
        QWidget* target = nullptr;
        QWidget* b = open(box, &target);
        QVERIFY(b);
        const std::unique_ptr<QMimeData> mime = dragged(data);
        const Offer offer{Qt::DropActions(actions), Qt::KeyboardModifiers(keys)};
        const int editorsBefore = CountOpenEditors();
        const QString before = textOf(b);

        const Answers answers = dragAndDrop(target, mime.get(), offer);

        // Qt's own answer where the box takes the text: the source's proposed action, with the text inserted.
        // Otherwise none, already while the drag moves, which is what an X11 source acts on.
        const QDropEvent proposal(QPointF(), offer.actions, mime.get(), Qt::LeftButton, offer.keys);
        const Qt::DropAction expected = takes ? proposal.proposedAction() : Qt::IgnoreAction;
        QCOMPARE(answers.duringDrag, expected);
        QCOMPARE(answers.toDrop, expected);
        if (takes) {
            QCOMPARE(textOf(b).size(), before.size() + mime->text().size());
            QVERIFY(textOf(b).contains(mime->text()));
        } else {
            QCOMPARE(textOf(b), before);
        }
        // A drop on a box opens nothing.
        QCOMPARE(int(CountOpenEditors()), editorsBefore);
    }

    // Random texts dropped on the builder's fields, holding random texts already: texts near the room left,
    // with line ends and characters Windows-1252 lacks among them. The rule: a field takes a dropped text
    // exactly when it can store what it would then hold (answering the source's proposed action), and
    // otherwise answers none, already while the text is dragged, and keeps its text.
    void fieldTakesWhatItCanStore_data() {
        QTest::addColumn<Box>("box");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 40; ++seed) {
            QTest::addRow("header, seed %u", seed) << Box::BuilderHeader << seed;
            QTest::addRow("source, seed %u", seed) << Box::BuilderSource << seed;
        }
    }
    void fieldTakesWhatItCanStore() {
        QFETCH(Box, box);
        QFETCH(quint32, seed);
        QWidget* target = nullptr;
        QWidget* b = open(box, &target);
        QVERIFY(b);
        const int width = box == Box::BuilderHeader ? 100 : 1500;
        QRandomGenerator rng(seed);
        // Texts of the pieces users type, line ends in the multi-line field; a character that Windows-1252
        // lacks in a quarter of the dropped texts, so that the length decides as often as the characters do.
        const auto randomText = [&rng, box](int bytes) {
            static const QString pieces[] = {QStringLiteral("a"), QStringLiteral("<p>"), QStringLiteral(" "),
                                             QStringLiteral("\u00e9"), QStringLiteral("\n")};
            const int kinds = box == Box::BuilderHeader ? 4 : 5; // a one-line box holds no line ends
            QString t;
            while (constructions::FieldBytes(t) < bytes) // as the field counts: a line end takes 2
                t += pieces[rng.bounded(kinds)];
            return t;
        };
        // What the field holds already: storable, within its width.
        QString before = randomText(rng.bounded(width - 10));
        while (constructions::FieldBytes(before) > width - 10)
            before.chop(1);
        if (auto* line = qobject_cast<QLineEdit*>(b))
            line->setText(before);
        else
            static_cast<QPlainTextEdit*>(b)->setPlainText(before);
        const int room = width - constructions::FieldBytes(before);
        QString dropped = randomText(std::max(1, room - 4 + rng.bounded(9)));
        if (rng.bounded(4) == 0) dropped.insert(rng.bounded(dropped.size() + 1), QChar(0x2713));
        QMimeData mime;
        mime.setText(dropped);
        const Offer offer{Qt::CopyAction | Qt::MoveAction, Qt::ShiftModifier};

        const Answers answers = dragAndDrop(target, &mime, offer);

        const bool storable = constructions::FieldLimit::Refusal(before + dropped, width).isEmpty();
        const Qt::DropAction expected = storable ? Qt::MoveAction : Qt::IgnoreAction;
        QCOMPARE(answers.duringDrag, expected);
        QCOMPARE(answers.toDrop, expected);
        QCOMPARE(textOf(b).size(), before.size() + (storable ? dropped.size() : 0));
    }
};

QTEST_MAIN(tst_text_box_drops)
#include "tst_text_box_drops.moc"
