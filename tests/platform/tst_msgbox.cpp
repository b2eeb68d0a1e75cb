// The scripted message box: records what was asked, answers from the queue or with the first button. The
// real box shows its message and title exactly, as plain text.
#include "platform/msgbox.h"
#include "shown_text.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class tst_msgbox : public QObject {
    Q_OBJECT

private slots:
    void init() { msgbox_seam::BeginScript(); }
    void cleanup() { msgbox_seam::EndScript(); }

    void unqueuedAnswerIsTheFirstButton_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK only") << int(vb::vbOKOnly) << int(vb::vbOK);
        QTest::newRow("OK/Cancel") << int(vb::vbOKCancel) << int(vb::vbOK);
        QTest::newRow("Yes/No with question icon") << (vb::vbYesNo | vb::vbQuestion) << int(vb::vbYes);
        QTest::newRow("Yes/No/Cancel") << int(vb::vbYesNoCancel) << int(vb::vbYes);
        QTest::newRow("Retry/Cancel") << int(vb::vbRetryCancel) << int(vb::vbRetry);
        QTest::newRow("Abort/Retry/Ignore") << int(vb::vbAbortRetryIgnore) << int(vb::vbAbort);
    }
    void unqueuedAnswerIsTheFirstButton() {
        QFETCH(int, style);
        QFETCH(int, answer);
        QCOMPARE(MsgBox(QStringLiteral("Sure?"), style, QStringLiteral("Question")), answer);
    }

    void recordsAndAnswersInOrder() {
        msgbox_seam::QueueAnswer(vb::vbNo);
        msgbox_seam::QueueAnswer(vb::vbCancel);
        QCOMPARE(MsgBox(QStringLiteral("Do you want to exit?"), vb::vbYesNo, QStringLiteral("Exit")), int(vb::vbNo));
        QCOMPARE(MsgBox(QStringLiteral("Save?"), vb::vbYesNoCancel | vb::vbExclamation, QStringLiteral("Question")),
                 int(vb::vbCancel));
        QCOMPARE(MsgBox(QStringLiteral("Note"), vb::vbInformation), int(vb::vbOK)); // queue used up
        const QList<msgbox_seam::Shown>& h = msgbox_seam::History();
        QCOMPARE(h.size(), 3);
        QCOMPARE(h[0].prompt, QStringLiteral("Do you want to exit?"));
        QCOMPARE(h[0].title, QStringLiteral("Exit"));
        QCOMPARE(h[0].buttons(), int(vb::vbYesNo));
        QCOMPARE(h[0].icon(), 0);
        QCOMPARE(h[1].buttons(), int(vb::vbYesNoCancel));
        QCOMPARE(h[1].icon(), int(vb::vbExclamation));
        QCOMPARE(h[2].icon(), int(vb::vbInformation));
        QCOMPARE(h[2].buttons(), int(vb::vbOKOnly));
        QVERIFY(!h[2].title.isEmpty());
    }

    // A real box (no script): a message or title that looks like markup, or holds Qt's changed-marker
    // "[*]", is shown as it is; the second button is the default where the style asks for it.
    void realBoxShowsTheTextExactly_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("defaultAnswer");
        QTest::newRow("tags in a file name") << "The file /tmp/<b>ff.html is not a regular file.\nIt was not opened."
                                             << "glyphweaver" << int(vb::vbOKOnly | vb::vbExclamation) << int(vb::vbOK);
        QTest::newRow("entities in a file name") << "a&lt;b&amp;c.fifo cannot be read."
                                                 << "Open <i>" << int(vb::vbOKOnly) << int(vb::vbOK);
        QTest::newRow("changed-marker in the title") << "<span>notes.txt already exists."
                                                     << "a[*]b [*][*]" << int(vb::vbYesNo) << int(vb::vbYes);
        QTest::newRow("No as the default") << "Replace <u>x</u>?"
                                           << "Save As" << int(vb::vbYesNo | vb::vbDefaultButton2) << int(vb::vbNo);
    }
    void realBoxShowsTheTextExactly() {
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        QFETCH(int, style);
        QFETCH(int, defaultAnswer);
        msgbox_seam::EndScript();
        QString shownPrompt, shownTitle;
        Qt::TextFormat format = Qt::AutoText;
        bool seen = false;
        std::function<void()> whenShown = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                QTimer::singleShot(10, qApp, whenShown);
                return;
            }
            seen = true;
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                shownPrompt = label->text();
                format = label->textFormat();
            }
            shownTitle = shown_text::Title(box);
            QTest::keyClick(box, Qt::Key_Return); // the default button
        };
        QTimer::singleShot(0, qApp, whenShown);
        const int answer = MsgBox(prompt, style, title);
        QVERIFY(seen);
        QCOMPARE(shownPrompt, prompt);
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shownTitle, title);
        QCOMPARE(answer, defaultAnswer);
    }

    void beginAndClearStartAfresh() {
        msgbox_seam::QueueAnswer(vb::vbNo);
        MsgBox(QStringLiteral("one"), vb::vbYesNo);
        msgbox_seam::QueueAnswer(vb::vbNo);
        msgbox_seam::Clear();
        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(MsgBox(QStringLiteral("two"), vb::vbYesNo), int(vb::vbYes));
        msgbox_seam::QueueAnswer(vb::vbNo);
        msgbox_seam::BeginScript();
        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(MsgBox(QStringLiteral("three"), vb::vbYesNo), int(vb::vbYes));
        QVERIFY(msgbox_seam::IsScripted());
    }
};

QTEST_MAIN(tst_msgbox)
#include "tst_msgbox.moc"
