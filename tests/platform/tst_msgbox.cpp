// The scripted message box: records what was asked, answers from the queue or with the first button. The
// real box shows its message and title exactly, as plain text.
#include "platform/msgbox.h"
#include "shown_text.h"

#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <algorithm>

namespace {

// What a shown box gave: its size and place, what its text needs, and the screen's room.
struct Seen {
    QSize size;
    QRect frame;
    QRect screen;
    bool textFits = false;
};

// Looks at the message box once it is shown and the events its showing raised have run, then answers it
// with Escape. Stops watching when it goes out of scope.
class BoxWatch : public QObject {
public:
    explicit BoxWatch(std::function<void(QMessageBox*)> look) : look_(std::move(look)) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll_.stop();
            QCoreApplication::processEvents();
            look_(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        poll_.start(0);
    }

private:
    QTimer poll_;
    std::function<void(QMessageBox*)> look_;
};

Seen Look(QMessageBox* box) {
    Seen seen;
    seen.size = box->size();
    seen.frame = box->frameGeometry();
    seen.screen = box->screen()->availableGeometry();
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    // The whole text shows: a wrapped text is as high as it needs at its width, a text on one line is as
    // wide as it is; the box holds the label.
    seen.textFits = label && box->rect().contains(label->geometry()) &&
                    (label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                       : label->width() >= label->sizeHint().width() &&
                                             label->height() >= label->sizeHint().height());
    return seen;
}

// The title's width in a bold font, the wider of the application's and the title font, and the height of
// the text: what the window manager may need to draw it.
QSize BoldTitle(const QString& title) {
    QSize room;
    for (QFont font : {QApplication::font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
        font.setBold(true);
        const QFontMetrics fm(font);
        room = room.expandedTo(QSize(fm.horizontalAdvance(title), fm.height()));
    }
    return room;
}

} // namespace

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

    // A real box is wide enough for the window frame to show its whole title, drawn in a bold font between
    // at least three buttons as wide as the text is high, and never wider than the screen. Its text still
    // shows whole, and the box stands in the middle of the screen. A box that is wide enough already keeps
    // the size Qt gives it.
    void realBoxShowsItsWholeTitle_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("keepsQtSize");
        QTest::newRow("memo pad") << "Close Memo Pad Window and lose all data?"
                                  << "Memo Pad Window Closing Message" << int(vb::vbYesNo) << false;
        QTest::newRow("builder") << "Do you want to overwrite the selected entry?"
                                 << "Self Construction Builder Overwrite ReQuest" << int(vb::vbYesNo) << false;
        QTest::newRow("exit") << "Do you want to exit?"
                              << "halvecrest laboratories glyphweaver - v1.100" << int(vb::vbYesNo) << false;
        QTest::newRow("quickbar note") << "The Selected Entry is still in the Quickbar!"
                                       << "Self Construction Building Window Message"
                                       << (vb::vbOKOnly | vb::vbInformation) << false;
        QTest::newRow("critical")
            << "The application installation of glyphweaver is defect, please run the REPAIR-Function in Setup"
            << "Glyphweaver - Critical Message" << (vb::vbOKOnly | vb::vbCritical) << false;
        QTest::newRow("wrapped text") << QStringLiteral("The builder could not write its file. ").repeated(20)
                                      << "Self Construction Builder Delete ReQuest" << (vb::vbYesNo | vb::vbExclamation)
                                      << false;
        QTest::newRow("title needing more than the screen")
            << "Do you want to exit?" << QStringLiteral("Self Construction Builder ").repeated(3) << int(vb::vbYesNo)
            << false;
        QTest::newRow("short title") << "Only the whole text or the selection can be printed."
                                     << "Print" << int(vb::vbInformation) << true;
    }
    void realBoxShowsItsWholeTitle() {
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        QFETCH(int, style);
        QFETCH(bool, keepsQtSize);
        msgbox_seam::EndScript();
        Seen seen, again;
        {
            BoxWatch watch([&](QMessageBox* box) {
                seen = Look(box);
                // Qt sizes a shown box again when its layout asks for it (a change of font or style).
                QCoreApplication::postEvent(box, new QEvent(QEvent::LayoutRequest));
                QCoreApplication::processEvents();
                again = Look(box);
            });
            MsgBox(prompt, style, title);
        }
        QVERIFY(seen.size.isValid());

        // The same box as Qt alone sizes it.
        QMessageBox plain;
        plain.setWindowTitle(title);
        plain.setTextFormat(Qt::PlainText);
        plain.setText(prompt);
        plain.setIcon(style & vb::vbCritical      ? QMessageBox::Critical
                      : style & vb::vbInformation ? QMessageBox::Information
                      : style & vb::vbExclamation ? QMessageBox::Warning
                                                  : QMessageBox::NoIcon);
        plain.setStandardButtons((style & 0x0F) == vb::vbYesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
        plain.show();
        QCoreApplication::processEvents();
        const QSize qtSize = plain.size();
        plain.hide();

        const QSize bold = BoldTitle(title);
        const int frame = seen.frame.width() - seen.size.width();
        const int needed = std::min(bold.width() + 3 * bold.height(), seen.screen.width() - frame);
        QVERIFY2(seen.size.width() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(seen.size.width()).arg(needed)));
        QVERIFY(seen.frame.width() <= seen.screen.width());
        QVERIFY(seen.size.width() >= qtSize.width());
        if (keepsQtSize) QCOMPARE(seen.size, qtSize);
        QVERIFY(seen.textFits);
        QVERIFY(qAbs(seen.frame.center().x() - seen.screen.center().x()) <= 2);
        QVERIFY(seen.screen.contains(seen.frame));
        QCOMPARE(again.frame, seen.frame);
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
