// A field-limited box that refuses a key or a paste takes back only the refused edit: the text typed
// before it can still be undone step by step and redone, and redo never brings the refused edit back.
#include "constructions/field_limit.h"
#include "platform/msgbox.h"
#include "platform/plain_text_box.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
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
        if (kind == Kind::OneLine) {
            auto* line = new QLineEdit;
            box.reset(line);
            limit = new constructions::FieldLimit(line, kWidth, QStringLiteral("Title"));
        } else {
            auto* plain = new PlainTextBox;
            box.reset(plain);
            limit = new constructions::FieldLimit(plain, kWidth, QStringLiteral("Title"));
        }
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
};

QTEST_MAIN(tst_field_limit)
#include "tst_field_limit.moc"
