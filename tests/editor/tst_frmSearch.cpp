// The search window: successive hits in the active editor, match case, the end-of-pass note and the
// restart, the position reset by a phrase change, the search mark, and opening and closing the window.
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/frmSearch.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/rich_text_box.h"
#include "test_support.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QtTest>

namespace {

// The characters of the text that carry the search mark.
QList<int> markedIndices(RichTextBox* box) {
    // Walks every character except the final paragraph separator that characterCount includes;
    // bold or heavier weight is the mark.
    QList<int> marked;
    for (int i = 0; i < box->document()->characterCount() - 1; ++i)
        if (box->CharFormatAt(i).fontWeight() >= QFont::Bold) marked << i;
    return marked;
}

// Indices start to start + length - 1, the list markedIndices returns for one marked hit; empty
// when length is 0.
QList<int> range(int start, int length) {
    QList<int> r;
    for (int i = start; i < start + length; ++i)
        r << i;
    return r;
}

void flushClosedWindows() {
    // Windows closed with deleteLater are destroyed only once deferred deletes are delivered; the
    // tests call this before checking whether the search window is still loaded or alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The program folder is a plain member here; each test resets the seams and shared state in init,
// and editors are created directly and tracked in editorSlots for cleanup.
class tst_frmSearch : public QObject {
    Q_OBJECT

    TempProgramFolder prog;
    QList<int16_t> editorSlots;

    frmHTMLChild* openEditor(int16_t slot, const QString& text) {
        // The slot is marked taken and made the active editor, so the search acts on the editor
        // opened most recently.
        frmHTMLChild* w = CreateEditorWindow(slot);
        EditorSlotFlags[1][slot] = 1;
        ActiveEditorIndex = slot;
        w->txthtml->setText(text);
        editorSlots << slot;
        return w;
    }

    // get loads the window on first use, so any test that touches search() opens it.
    frmSearch* search() { return Forms<frmSearch>::holder().get(); }

    // One click on "Search ..."; the hit index, or -1 when the end-of-pass note was shown.
    int click() {
        // History keeps earlier boxes, so only a growth in its size marks a new note; a hit is
        // read from the active editor's selection start.
        const qsizetype notes = msgbox_seam::History().size();
        search()->cmdSearch->click();
        if (msgbox_seam::History().size() > notes) return -1;
        return EditorWindows(ActiveEditorIndex)->txthtml->SelStart();
    }

private slots:
    void init() {
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
    }

    void cleanup() {
        // An editor inside the MDI area is removed by deleting its subwindow, which deletes the
        // editor with it; a bare editor is deleted itself.
        UnloadSearchWindow();
        for (int16_t slot : editorSlots) {
            frmHTMLChild* w = EditorWindows(slot);
            if (w && w->subWindow())
                delete w->subWindow();
            else
                delete w;
        }
        editorSlots.clear();
        ResetEditorRegistry();
    }

    // The hint "(Search for this  in the active Window)" shows whole, clear of the buttons and the frame.
    void hintShowsWhole() {
        frmSearch* s = search();
        QVERIFY(s->Label2->width() >= s->Label2->sizeHint().width());
        QVERIFY(s->Label2->height() >= s->Label2->fontMetrics().height());
        for (QWidget* other : {static_cast<QWidget*>(s->cmdSearch), static_cast<QWidget*>(s->cmdCancel),
                               static_cast<QWidget*>(s->Frame1), static_cast<QWidget*>(s->txtSearchString)})
            QVERIFY(!s->Label2->geometry().intersects(other->geometry()));
    }

    // Every caption shows whole at the default font: its control is as wide as the caption needs, and
    // stays inside the window or frame that holds it.
    void captionsShowWhole() {
        frmSearch* s = search();
        for (QWidget* w : std::initializer_list<QWidget*>{s->Label1, s->Option1, s->Option2, s->chkMatchCase}) {
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->objectName()));
            QVERIFY(w->geometry().right() < w->parentWidget()->width());
        }
        QCOMPARE(s->Option1->text(), QStringLiteral("Active Window"));
    }

    void successiveClicks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QList<int>>("hits"); // -1: the end-of-pass note

        // aa in aaaa: each step resumes one past the last hit, so the hits overlap at 0, 1 and 2;
        // the fourth click shows the note and the fifth starts over at 0.
        QTest::newRow("overlapping hits, then the note, then from the start")
            << "aaaa"
            << "aa" << false << QList<int>{0, 1, 2, -1, 0};
        QTest::newRow("case ignored") << "Word word WORD"
                                      << "Word" << false << QList<int>{0, 5, 10, -1, 0};
        // Match case finds only Word at 5; after the note the next pass finds 5 again.
        QTest::newRow("match case") << "word Word WORD"
                                    << "Word" << true << QList<int>{5, -1, 5};
        // With no hit at all every click shows the note, and each pass starts again from the
        // beginning.
        QTest::newRow("match case, only other cases in the text") << "word WORD"
                                                                  << "Word" << true << QList<int>{-1, -1};
        // The phrase is trimmed to b: hits at 2 and at 6, each of length 1.
        QTest::newRow("blanks at both ends ignored") << "a b  ab"
                                                     << "  b " << false << QList<int>{2, 6, -1, 2};
        // a b matches only at 0; the ab at 5 lacks the blank.
        QTest::newRow("inner blanks count") << "a b  ab"
                                            << "a b" << false << QList<int>{0, -1, 0};
        QTest::newRow("hit at the first character") << "<html></html>"
                                                    << "<" << false << QList<int>{0, 6, -1, 0};
        // one is found at 0 and at 8, each newline counting as one character; the row ends with
        // the note.
        QTest::newRow("across lines") << "one\ntwo\none"
                                      << "one" << false << QList<int>{0, 8, -1};
    }
    void successiveClicks() {
        QFETCH(QString, text);
        QFETCH(QString, phrase);
        QFETCH(bool, matchCase);
        QFETCH(QList<int>, hits);
        RichTextBox* box = openEditor(1, text)->txthtml;
        search()->txtSearchString->setText(phrase);
        search()->chkMatchCase->setChecked(matchCase);
        // The expected selection length uses the trimmed phrase, as the search does.
        const int length = static_cast<int>(phrase.trimmed().size());

        for (int step = 0; step < hits.size(); ++step) {
            const int expected = hits.at(step);
            QCOMPARE(click(), expected);
            if (expected >= 0) {
                QCOMPARE(box->SelLength(), length);
                // Tag holds the current hit's index as a decimal string and is cleared by the
                // note.
                QCOMPARE(search()->Tag, QString::number(expected));
                QCOMPARE(markedIndices(box), range(expected, length)); // only the current hit is marked
            } else {
                const msgbox_seam::Shown note = msgbox_seam::History().last();
                QCOMPARE(note.prompt, QStringLiteral("Window was searched complete!"));
                QCOMPARE(note.title, QStringLiteral("Window Search"));
                QCOMPARE(note.icon(), int(vb::vbInformation));
                QCOMPARE(note.buttons(), int(vb::vbOKOnly));
                QVERIFY(search()->Tag.isEmpty());
                QVERIFY(markedIndices(box).isEmpty());
                QVERIFY(search()->windowFlags().testFlag(Qt::WindowStaysOnTopHint)); // topmost again after the note
            }
        }
    }

    void phraseChangeStartsAgainFromTheFirstCharacter() {
        // Changing the phrase clears Tag, so b is found at 1 rather than after 2, and going back
        // to ab finds 0.
        openEditor(1, QStringLiteral("abab"));
        search()->txtSearchString->setText(QStringLiteral("ab"));
        QCOMPARE(click(), 0);
        QCOMPARE(click(), 2);
        search()->txtSearchString->setText(QStringLiteral("b"));
        QVERIFY(search()->Tag.isEmpty());
        QCOMPARE(click(), 1);
        search()->txtSearchString->setText(QStringLiteral("ab"));
        QCOMPARE(click(), 0);
    }

    void positionFollowsNoDocument() {
        // After switching editors the next step goes on at the old index + 1 in the new active text.
        openEditor(1, QStringLiteral("xx ab"));
        search()->txtSearchString->setText(QStringLiteral("ab"));
        QCOMPARE(click(), 3);
        openEditor(2, QStringLiteral("ab ab ab"));
        // ab ab ab has hits at 0, 3 and 6; the search resumes at 3 + 1 = 4, so the first hit found
        // in the new editor is 6.
        QCOMPARE(click(), 6);
    }

    void searchesOnlyTheActiveEditor_data() {
        QTest::addColumn<bool>("allWindows");
        QTest::newRow("Active Window") << false;
        QTest::newRow("All Windows") << true;
    }
    void searchesOnlyTheActiveEditor() {
        QFETCH(bool, allWindows);
        // Even with All Windows chosen, only the active editor (slot 1, hay) is searched: the
        // needle in slot 2 stays unselected and unmarked, and the note appears.
        RichTextBox* other = openEditor(2, QStringLiteral("needle"))->txthtml;
        openEditor(1, QStringLiteral("hay"));
        search()->Option2->setChecked(allWindows);
        search()->txtSearchString->setText(QStringLiteral("needle"));
        QCOMPARE(click(), -1);
        QCOMPARE(other->SelLength(), 0);
        QVERIFY(markedIndices(other).isEmpty());
    }

    void doesNothingWithoutAnEditorOrAPhrase_data() {
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("no editor open") << false << "abc";
        QTest::newRow("empty phrase") << true << "";
        QTest::newRow("blanks only") << true << "   ";
    }
    void doesNothingWithoutAnEditorOrAPhrase() {
        QFETCH(bool, editorOpen);
        QFETCH(QString, phrase);
        if (editorOpen) openEditor(1, QStringLiteral("abc   abc"));
        search()->txtSearchString->setText(phrase);
        // Tag preset to 0 shows the click returns before touching the position: no note, Tag
        // unchanged and nothing marked.
        search()->Tag = QStringLiteral("0");
        search()->cmdSearch->click();
        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(search()->Tag, QStringLiteral("0"));
        if (editorOpen) QVERIFY(markedIndices(EditorWindows(1)->txthtml).isEmpty());
    }

    void openingAgainKeepsTheStateAndCancelDropsIt() {
        openEditor(1, QStringLiteral("abcabc"));
        OpenSearchWindow();
        frmSearch* first = Forms<frmSearch>::holder().ifLoaded();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        // OpenSearchWindow shows the window and keeps it above other windows.
        QVERIFY(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        first->txtSearchString->setText(QStringLiteral("abc"));
        first->chkMatchCase->setChecked(true);
        QCOMPARE(click(), 0);

        OpenSearchWindow(); // brings it forward: no search, nothing lost
        QCOMPARE(Forms<frmSearch>::holder().ifLoaded(), first);
        QCOMPARE(first->Tag, QStringLiteral("0"));
        QCOMPARE(first->txtSearchString->text(), QStringLiteral("abc"));
        QVERIFY(first->chkMatchCase->isChecked());
        QCOMPARE(msgbox_seam::History().size(), 0);

        // Cancel unloads the window, so reopening gives a fresh one with an empty phrase, match
        // case off and Active Window chosen.
        first->cmdCancel->click();
        flushClosedWindows();
        QVERIFY(!Forms<frmSearch>::holder().isLoaded());

        OpenSearchWindow();
        frmSearch* second = Forms<frmSearch>::holder().ifLoaded();
        QVERIFY(second);
        QVERIFY(second->txtSearchString->text().isEmpty());
        QVERIFY(!second->chkMatchCase->isChecked());
        QVERIFY(second->Option1->isChecked());
        second->txtSearchString->setText(QStringLiteral("abc"));
        QCOMPARE(click(), 0); // from the first character again
    }

    // Cancel or the close box while other code of the window still runs: the window is let go at once
    // and destroyed only once that code has returned.
    void closingWhileItsCodeRunsWaitsForIt_data() {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void closingWhileItsCodeRunsWaitsForIt() {
        QFETCH(bool, byCloseBox);
        OpenSearchWindow();
        frmSearch* w = Forms<frmSearch>::holder().ifLoaded();
        // A QPointer turns null when the window is destroyed, so alive tells whether the deletion
        // has happened.
        const QPointer<frmSearch> alive(w);
        {
            // FormBusy marks the window as running its own code until the end of this scope; the
            // close is requested inside it.
            FormBusy running(w);
            if (byCloseBox)
                w->close();
            else
                w->cmdCancel->click();
            flushClosedWindows();
            QVERIFY(alive);
            QVERIFY(w->isHidden());
            QVERIFY(!Forms<frmSearch>::holder().isLoaded());
        }
        flushClosedWindows();
        QVERIFY(!alive);
    }

    void closeBoxAndExitSequenceUnload() {
        OpenSearchWindow();
        Forms<frmSearch>::holder().ifLoaded()->close();
        flushClosedWindows();
        QVERIFY(!Forms<frmSearch>::holder().isLoaded());

        OpenSearchWindow();
        UnloadSearchWindow();
        QVERIFY(!Forms<frmSearch>::holder().isLoaded());
        // A second unload with the window already gone must show no box and change nothing.
        UnloadSearchWindow(); // not open: nothing happens
        QVERIFY(msgbox_seam::History().isEmpty());
    }
};

// Creates the QApplication and runs each private slot between init and cleanup.
QTEST_MAIN(tst_frmSearch)
#include "tst_frmSearch.moc"
