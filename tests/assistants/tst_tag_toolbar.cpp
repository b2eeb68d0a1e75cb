// The tag toolbar's text-format cells: each cell's pair around a selection and at a bare caret, the
// font command from the font boxes and the colour, the strip's edges, the frameset cell, and nothing
// at all without an editor.
#include "assistants/assistants.h"
#include "assistants/frmInsertFrame.h"
#include "assistants/frmInsertList.h"
#include "assistants/tag_toolbar.h"
#include "editor/editor_registry.h"
#include "editor_fixture.h"
#include "main_window_fixture.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "shell/main_window.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {

// Sends a mouse-up to the main window's tag strip handler at x. The button defaults to 1 and y to
// 10. releasesOffTheCells shows that only x chooses the cell.
void Release(double x, int button = 1, double y = 10) {
    MainWindow().picButtons_MouseUp(button, 0, x, y);
}

// A document "0123456789abc..." with "abc" at position 10 selected, or the caret at 10.
frmHTMLChild* Document(bool select) {
    // "abc" starts at index 10 of this text.
    frmHTMLChild* w = editor_fixture::OpenDocument(QStringLiteral("0123456789abcdef"));
    w->txthtml->setSelStart(10);
    // A length of 3 selects exactly "abc"; 0 leaves a bare caret at 10.
    w->txthtml->setSelLength(select ? 3 : 0);
    return w;
}

void ChooseFont(const QString& face, int sizeIndex) {
    mdiMain& m = MainWindow();
    // Adds the face first when the box lacks it, so findText returns a real index instead of -1,
    // which would clear the box.
    if (m.cboFontStyle->findText(face) < 0) m.cboFontStyle->addItem(face);
    m.cboFontStyle->setCurrentIndex(m.cboFontStyle->findText(face));
    // Size index 2 is 12 pt, which the fontTags rows show gives no size tag.
    m.cboFontsize->setCurrentIndex(sizeIndex);
}

} // namespace

class tst_tag_toolbar : public QObject {
    Q_OBJECT

    TempProgramFolder prog;

private slots:
    // Shows the main window once for all tests.
    void initTestCase() { main_window_fixture::Shown(); }
    // Runs after each test: it unloads the frameset form, drops the editors and restores black and
    // size index 2, so no test inherits another's settings.
    void cleanup() {
        Forms<frmInsertFrame>::holder().Unload();
        editor_fixture::DropAllEditors();
        MainWindow().picColor->setBackColor(Qt::black);
        MainWindow().cboFontsize->setCurrentIndex(2);
    }

    // Cells 2 to 9 by a release in the middle of the cell; "abc" selected at 10, or the bare caret.
    void formatCells_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<bool>("select");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        // Each format cell with the tag it puts before the selection and the tag it puts after.
        const struct {
            int cell;
            const char* a;
            const char* z;
        } pairs[] = {{2, "<b>", "</b>"},
                     {3, "<i>", "</i>"},
                     {4, "<u>", "</u>"},
                     {5, "<strike>", "</strike>"},
                     {6, "<p>", "</p>"},
                     {7, "<p align=\"left\">", "</p>"},
                     {8, "<p align=\"right\">", "</p>"},
                     {9, "<p align=\"center\">", "</p>"}};
        for (const auto& p : pairs) {
            const QString a = QString::fromLatin1(p.a), z = QString::fromLatin1(p.z);
            // With "abc" selected, the pair wraps it and the caret lands after the closing tag.
            // For cell 2 that is 10 + 3 + 3 + 4 = 20.
            QTest::addRow("cell %d around abc", p.cell)
                << p.cell << true << "0123456789" + a + "abc" + z + "def" << int(10 + a.size() + 3 + z.size());
            // At a bare caret the empty pair goes in and the caret stands between the tags. For
            // cell 2 that is 13.
            QTest::addRow("cell %d at the caret", p.cell)
                << p.cell << false << "0123456789" + a + z + "abcdef" << int(10 + a.size());
        }
    }
    void formatCells() {
        QFETCH(int, cell);
        QFETCH(bool, select);
        QFETCH(QString, text);
        QFETCH(int, caret);
        frmHTMLChild* w = Document(select);
        // Cells are 24 pixels wide from x 0, so this releases in the middle of the cell; cell 2
        // gives x 36.
        Release((cell - 1) * 24 + 12);
        QCOMPARE(w->txthtml->Text(), text);
        QCOMPARE(w->txthtml->SelStart(), caret);
        // The selection is cleared after the insertion.
        QCOMPARE(w->txthtml->SelLength(), 0);
    }

    void fontTags_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        // The colour is written as uppercase #RRGGBB, so (255, 8, 0) gives #FF0800. The face gets
        // ",Helvetica", and closing ends with &nbsp;. Size indexes 0, 1, 3, 5 and 6 give -2, -1,
        // +1, +3 and +4; index 2 gives no size tag.
        QTest::newRow("12 pt") << "Arial" << 2 << QColor(255, 8, 0)
                               << "<font face=\"Arial,Helvetica\"><font color=\"#FF0800\">"
                               << "</font></font>&nbsp;";
        QTest::newRow("36 pt") << "Arial" << 6 << QColor(0, 0, 0)
                               << "<font face=\"Arial,Helvetica\"><font color=\"#000000\"><font size=+4>"
                               << "</font></font></font>&nbsp;";
        QTest::newRow(" 8 pt") << "Verdana" << 0 << QColor(171, 205, 239)
                               << "<font face=\"Verdana,Helvetica\"><font color=\"#ABCDEF\"><font size=-2>"
                               << "</font></font></font>&nbsp;";
        QTest::newRow("10 pt") << "Arial" << 1 << QColor(0, 0, 5)
                               << "<font face=\"Arial,Helvetica\"><font color=\"#000005\"><font size=-1>"
                               << "</font></font></font>&nbsp;";
        QTest::newRow("14 pt") << "Arial" << 3 << QColor(0, 0, 0)
                               << "<font face=\"Arial,Helvetica\"><font color=\"#000000\"><font size=+1>"
                               << "</font></font></font>&nbsp;";
        QTest::newRow("24 pt") << "Arial" << 5 << QColor(0, 0, 0)
                               << "<font face=\"Arial,Helvetica\"><font color=\"#000000\"><font size=+3>"
                               << "</font></font></font>&nbsp;";
    }
    // Cell 1 over "abc", the boxes and the colour box set as the user would.
    void fontTags() {
        QFETCH(QString, face);
        QFETCH(int, sizeIndex);
        QFETCH(QColor, colour);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        // The font boxes and the colour are set before the release, which reads them at that
        // moment.
        ChooseFont(face, sizeIndex);
        MainWindow().picColor->setBackColor(colour);
        frmHTMLChild* w = Document(true);
        // Both x 5 here and x 0 below fall in cell 1.
        Release(5);
        QCOMPARE(w->txthtml->Text(), "0123456789" + opening + "abc" + closing + "def");
        QCOMPARE(w->txthtml->SelStart(), int(10 + opening.size() + 3 + closing.size()));
        // At the caret the pair goes in and the caret stands between.
        frmHTMLChild* bare = Document(false);
        Release(0);
        QCOMPARE(bare->txthtml->Text(), "0123456789" + opening + closing + "abcdef");
        QCOMPARE(bare->txthtml->SelStart(), int(10 + opening.size()));
    }

    void fontSizeTheListDoesNotOffer() {
        // A size that matches no entry gets no size tag and closes only what it opened.
        const tag_toolbar::TagPair p =
            tag_toolbar::FontTags(QStringLiteral(" Arial "), QStringLiteral("11 pt"), -1, QColor(0, 0, 0));
        QCOMPARE(p.opening, QStringLiteral("<font face=\"Arial,Helvetica\"><font color=\"#000000\">"));
        QCOMPARE(p.closing, QStringLiteral("</font></font>&nbsp;"));
    }

    void cellEdges_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("cell");
        // The expected cells fit x/24 truncated toward zero, plus one. So -23 still gives cell 1,
        // -24 gives 0, and 408 gives 18, one past the last cell, 17.
        QTest::newRow("0") << 0.0 << 1;
        QTest::newRow("23.9") << 23.9 << 1;
        QTest::newRow("24") << 24.0 << 2;
        QTest::newRow("407") << 407.0 << 17;
        QTest::newRow("408") << 408.0 << 18;
        QTest::newRow("-23 (left of the strip)") << -23.0 << 1;
        QTest::newRow("-24") << -24.0 << 0;
    }
    void cellEdges() {
        QFETCH(double, x);
        QFETCH(int, cell);
        QCOMPARE(tag_toolbar::CellAt(x), cell);
    }

    // Beyond the last cell or too far left nothing goes in, but the editor gets the focus; any button
    // and any height run the cell under x.
    void releasesOffTheCells() {
        frmHTMLChild* w = Document(true);
        MainWindow().picColor->setFocus();
        // Cells 18 and 0 insert nothing, but each release still moves the focus to the editor.
        Release(408);
        Release(-24);
        QCOMPARE(w->txthtml->Text(), QStringLiteral("0123456789abcdef"));
        QCOMPARE(MainWindow().focusWidget(), static_cast<QWidget*>(w->txthtml));
        // Button 4 at y -50 still runs cell 2, because x 30 lies in it.
        Release(30, 4, -50); // middle button, above the strip: cell 2
        QCOMPARE(w->txthtml->Text(), QStringLiteral("0123456789<b>abc</b>def"));
    }

    // The strip itself: a real click on the second cell.
    void clickOnTheStrip() {
        frmHTMLChild* w = Document(true);
        // A real click at x 29, in cell 2, goes through the picture box's own event handling
        // instead of calling the handler directly.
        QTest::mouseClick(MainWindow().picButtons, Qt::LeftButton, {}, QPoint(24 + 5, 10));
        QCOMPARE(w->txthtml->Text(), QStringLiteral("0123456789<b>abc</b>def"));
    }

    void noEditorNothingHappens() {
        // Focus starts on the colour box. With no editor open, no cell may move it or load the
        // frameset form.
        QWidget* before = MainWindow().picColor;
        before->setFocus();
        for (int cell = 1; cell <= 17; ++cell)
            Release((cell - 1) * 24 + 1);
        QVERIFY(!Forms<frmInsertFrame>::holder().isLoaded());
        QCOMPARE(MainWindow().focusWidget(), before);
    }

    void frameCellOpensTheFramesetWindow() {
        frmHTMLChild* w = Document(false);
        bool modal = false;
        // A zero-delay timer fires inside the modal window's event loop once Release shows it. It
        // records the modality and cancels, which lets Release return.
        QTimer::singleShot(0, this, [&] {
            frmInsertFrame* f = Forms<frmInsertFrame>::holder().ifLoaded();
            modal = f && f->isVisible() && f->isModal();
            if (f) f->cmdCancel_Click();
        });
        // x 363 lies in cell 16.
        Release(15 * 24 + 3);
        QVERIFY(modal);
        QVERIFY(!Forms<frmInsertFrame>::holder().isLoaded());
        // Cancel leaves the text unchanged and gives the focus back to the editor.
        QCOMPARE(w->txthtml->Text(), QStringLiteral("0123456789abcdef"));
        QCOMPARE(MainWindow().focusWidget(), static_cast<QWidget*>(w->txthtml));
    }

    // Cells 10 to 15 and 17 open their assistants modally; the two list cells preset the list type and
    // the numbering style's frame.
    void assistantCells_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("window");
        QTest::newRow("10 link") << 10 << "frmInsertLink";
        QTest::newRow("11 image") << 11 << "frmInsertImage";
        QTest::newRow("12 rule") << 12 << "frmInsertHorRule";
        QTest::newRow("13 unsorted list") << 13 << "frmInsertList";
        QTest::newRow("14 sorted list") << 14 << "frmInsertList";
        QTest::newRow("15 table") << 15 << "frmInsertTable";
        QTest::newRow("17 meta tags") << 17 << "frmMetaTags";
    }
    void assistantCells() {
        QFETCH(int, cell);
        QFETCH(QString, window);
        // Only an open editor is needed, so the returned window is unused.
        Document(false);
        QString shown;
        bool modal = false;
        int listType = -1;
        bool numbering = false;
        QTimer::singleShot(0, this, [&] {
            // The timer runs while the assistant is shown modally, so activeModalWidget is that
            // window. Its class name is compared with the row's.
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            shown = QString::fromLatin1(w->metaObject()->className());
            modal = w->isModal();
            if (auto* list = qobject_cast<frmInsertList*>(w)) {
                // The list type's checked id must be 0 for cell 13 and 1 for cell 14. The
                // numbering frame must be enabled only for cell 14.
                listType = list->optListType.group->checkedId();
                numbering = list->fraNumberingStyle->isEnabled();
            }
            // Closing the window ends its modal loop so that Release can return.
            w->close();
        });
        Release((cell - 1) * 24 + 3);
        QCOMPARE(shown, window);
        QVERIFY(modal);
        if (cell == 13 || cell == 14) {
            QCOMPARE(listType, cell - 13);
            QCOMPARE(numbering, cell == 14);
        }
    }
};

QTEST_MAIN(tst_tag_toolbar)
#include "tst_tag_toolbar.moc"
