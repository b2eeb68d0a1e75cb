// A field-limited box that refuses a key or a paste takes back only the refused edit: the text typed
// before it can still be undone step by step and redone, and redo never brings the refused edit back.
#include "constructions/field_limit.h"
#include "platform/msgbox.h"
#include "platform/plain_text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSet>
#include <QtTest>
#include <memory>

namespace {

enum class Kind { OneLine, MultiLine };
enum class Refused { Key, Paste, UnstorableKey };

constexpr int kWidth = 6;

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Refused)

class tst_field_limit : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> box;
    constructions::FieldLimit* limit = nullptr;

    QString text() const {
        if (auto* line = qobject_cast<QLineEdit*>(box.get())) return line->text();
        return static_cast<QPlainTextEdit*>(box.get())->toPlainText();
    }

    // A box of that kind in box, limited to width characters by limit.
    void makeBox(Kind kind, int width) {
        if (kind == Kind::OneLine) {
            auto* line = new QLineEdit;
            box.reset(line);
            limit = new constructions::FieldLimit(line, width, QStringLiteral("Title"));
        } else {
            auto* plain = new PlainTextBox;
            box.reset(plain);
            limit = new constructions::FieldLimit(plain, width, QStringLiteral("Title"));
        }
    }

private slots:
    void init() {
        msgbox_seam::BeginScript();
        msgbox_seam::Clear();
    }
    void cleanup() {
        box.reset();
        msgbox_seam::EndScript();
        QGuiApplication::clipboard()->clear();
    }

    void refusedEditKeepsTheHistory_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Refused>("refused");
        for (const auto& [kind, kindName] : {std::pair{Kind::OneLine, "one line"}, {Kind::MultiLine, "multi-line"}})
            for (const auto& [how, howName] : {std::pair{Refused::Key, "a key past the width"},
                                               {Refused::Paste, "a paste past the width"},
                                               {Refused::UnstorableKey, "a character the code page lacks"}})
                QTest::addRow("%s, %s", kindName, howName) << kind << how;
    }
    void refusedEditKeepsTheHistory() {
        QFETCH(Kind, kind);
        QFETCH(Refused, refused);
        makeBox(kind, kWidth);
        limit->load(QStringLiteral("ab"));
        box->show();
        QApplication::setActiveWindow(box.get());
        box->setFocus();
        QTest::keyClick(box.get(), Qt::Key_End);
        QTest::keyClicks(box.get(), QStringLiteral("cd"));
        QTest::keyClick(box.get(), Qt::Key_Left); // a word of its own, undone on its own
        QTest::keyClick(box.get(), Qt::Key_Right);
        QTest::keyClicks(box.get(), QStringLiteral("ef"));
        QCOMPARE(text(), QStringLiteral("abcdef"));

        switch (refused) {
        case Refused::Key:
            QTest::keyClick(box.get(), Qt::Key_G);
            break;
        case Refused::Paste:
            QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
            QTest::keyClick(box.get(), Qt::Key_V, Qt::ControlModifier);
            break;
        case Refused::UnstorableKey:
            // Only with room to spare, so that the character is what is refused.
            QTest::keyClick(box.get(), Qt::Key_Backspace);
            QTest::sendKeyEvent(QTest::Click, box.get(), Qt::Key_unknown, QStringLiteral("\u2713"), Qt::NoModifier);
            break;
        }
        QCoreApplication::processEvents(); // a one-line box tells once the key or paste is done
        QCOMPARE(msgbox_seam::History().size(), 1);
        const QString kept = refused == Refused::UnstorableKey ? QStringLiteral("abcde") : QStringLiteral("abcdef");
        QCOMPARE(text(), kept);

        // Undo walks back through what was typed, to the loaded text and no further.
        QStringList states{kept};
        for (int i = 0; i < 6 && text() != QStringLiteral("ab"); ++i) {
            QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(text() != states.last(), qPrintable(QStringLiteral("undo did nothing at \"%1\"").arg(text())));
            states << text();
        }
        QCOMPARE(text(), QStringLiteral("ab"));
        for (const QString& s : states)
            QVERIFY2(QStringLiteral("abcdef").startsWith(s), qPrintable(s));
        // Redo brings the typing back, never the refused edit.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(box.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(text(), kept);
        QCoreApplication::processEvents();
        QCOMPARE(msgbox_seam::History().size(), 1);
    }

    // Random sessions of what a user does in a field (typing, Enter, Backspace, Delete, caret moves and
    // selections, Cut, Paste, undo, redo), with texts near the field's width and characters the code page
    // lacks. The rule: the field never holds a text it refuses; a refused edit leaves text and caret as
    // they were; and in a multi-line box undo and redo only ever go to texts the box held, and the history
    // reaches back to the loaded text whatever was refused on the way. Qt's one-line box keeps neither of
    // the last two even without any limit (its undo after Cut over a selection can bring a text it never
    // held), so it is held to the first two.
    void refusedEditsKeepTheHistory_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= 12; ++seed) {
            QTest::addRow("one line, seed %u", seed) << Kind::OneLine << seed;
            QTest::addRow("multi-line, seed %u", seed) << Kind::MultiLine << seed;
        }
    }
    void refusedEditsKeepTheHistory() {
        QFETCH(Kind, kind);
        QFETCH(quint32, seed);
        constexpr int kRandomWidth = 12;
        makeBox(kind, kRandomWidth);
        limit->load(QString());
        box->show();
        QWidget* b = box.get();
        const auto caret = [b] {
            if (auto* line = qobject_cast<QLineEdit*>(b)) return line->cursorPosition();
            return static_cast<QPlainTextEdit*>(b)->textCursor().position();
        };
        QRandomGenerator rng(seed);
        const auto randomText = [&rng](int most) {
            static const QString pieces[] = {QStringLiteral("a"),  QStringLiteral("<"),      QStringLiteral(" "),
                                             QStringLiteral("\n"), QStringLiteral("\u00e9"), QStringLiteral("\u2713")};
            QString t;
            for (int n = rng.bounded(most + 1); n > 0; --n)
                t += pieces[rng.bounded(int(std::size(pieces)))];
            return t;
        };
        QSet<QString> held{QString()};
        int refusals = 0;
        for (int step = 0; step < 150; ++step) {
            const int action = rng.bounded(12);
            const QString typed = randomText(1);
            const QString before = text();
            const int caretBefore = caret();
            const qsizetype told = msgbox_seam::History().size();
            switch (action) {
            case 0:
            case 1:
            case 2:
                if (typed == QStringLiteral("\n"))
                    QTest::keyClick(b, Qt::Key_Return);
                else if (!typed.isEmpty())
                    QTest::sendKeyEvent(QTest::Click, b, Qt::Key_unknown, typed, Qt::NoModifier);
                break;
            case 3:
                QTest::keyClick(b, Qt::Key_Backspace);
                break;
            case 4:
                QTest::keyClick(b, Qt::Key_Delete);
                break;
            case 5:
                QTest::keyClick(b, Qt::Key_Left, step % 3 ? Qt::NoModifier : Qt::ShiftModifier);
                break;
            case 6:
                QTest::keyClick(b, step % 2 ? Qt::Key_Home : Qt::Key_End,
                                step % 4 ? Qt::NoModifier : Qt::ShiftModifier);
                break;
            case 7:
                QTest::keyClick(b, Qt::Key_X, Qt::ControlModifier);
                break;
            case 8:
                QGuiApplication::clipboard()->setText(randomText(6));
                QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
                break;
            case 9:
            case 10:
                QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier);
                break;
            case 11:
                QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            }
            QCoreApplication::processEvents(); // a one-line box tells once the edit is done
            const QString where =
                QStringLiteral("step %1, action %2: \"%3\" -> \"%4\"").arg(step).arg(action).arg(before, text());
            QVERIFY2(constructions::FieldLimit::Refusal(text(), kRandomWidth).isEmpty(), qPrintable(where));
            if (msgbox_seam::History().size() > told) {
                ++refusals;
                QVERIFY2(text() == before && caret() == caretBefore, qPrintable(where));
            }
            if (action >= 9 && kind == Kind::MultiLine)
                QVERIFY2(held.contains(text()), qPrintable(where + QStringLiteral(": never held")));
            held.insert(text());
        }
        QVERIFY(refusals > 0); // the session met the field's limits
        if (kind == Kind::OneLine) return;
        for (int i = 0; i < 400 && !text().isEmpty(); ++i)
            QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(text(), QString());
    }
};

QTEST_MAIN(tst_field_limit)
#include "tst_field_limit.moc"
