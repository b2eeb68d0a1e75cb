// The scripted message box: records what was asked, answers from the queue or with the first button.
#include "platform/msgbox.h"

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
