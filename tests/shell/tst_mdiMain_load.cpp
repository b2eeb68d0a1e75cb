// The main window's load, its size rule, the left bar's stacking and the focus rule of its free area.
#include "assistants/font_families.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "platform/tree_view.h"
#include "platform/units.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/pictures.h"
#include "shell/pixel_pictures.h"
#include "shell/startup_geometry.h"
#include "shell/startup_program.h"
#include "test_support.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>

namespace {

QByteArray Points(const QList<PointRecord>& list) {
    QByteArray out;
    for (const PointRecord& p : list)
        out += p.encode();
    return out;
}

mdiMain& Loaded() {
    mdiMain& m = MainWindow();
    m.timloadConstructions->setEnabled(false);
    return m;
}

struct NodeText {
    QString key;
    QString text;
    int image;
    bool operator==(const NodeText&) const = default;
};

QList<NodeText> Nodes(const TreeView& tree) {
    QList<NodeText> out;
    for (int i = 1; i <= tree.NodeCount(); ++i) {
        TreeNode* n = tree.NodeAt(i);
        out.append({TreeView::Key(n), n->text(0), TreeView::NodeImage(n)});
    }
    return out;
}

} // namespace

namespace QTest {
template <> char* toString(const NodeText& n) {
    return qstrdup(qPrintable(QStringLiteral("%1 \"%2\" %3").arg(n.key, n.text).arg(n.image)));
}
} // namespace QTest

class tst_mdiMain_load : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog_;

private slots:
    void init() {
        prog_ = std::make_unique<TempProgramFolder>();
        test_support::ScriptAllSeams();
        test_support::ResetSharedState();
        startup::ResetForTests();
    }
    void cleanup() {
        UnloadMainWindow();
        startup::ResetForTests();
        prog_.reset();
    }

    // The start state the load leaves: title, tag toolbar boxes, tree roots, colour levels, loader timer.
    void startState() {
        mdiMain& m = MainWindow();
        QCOMPARE(m.windowTitle(),
                 QStringLiteral("halvecrest laboratories glyphweaver - markup language development system  v1.100 "));

        QStringList sizes;
        for (int i = 0; i < m.cboFontsize->count(); ++i)
            sizes << m.cboFontsize->itemText(i);
        QCOMPARE(sizes, (QStringList{" 8 pt", "10 pt", "12 pt", "14 pt", "18 pt", "24 pt", "36 pt"}));
        QCOMPARE(m.cboFontsize->currentText(), QStringLiteral("12 pt"));

        const QStringList families = assistants::PlainFontFamilies(QFontDatabase::families());
        QCOMPARE(m.cboFontStyle->count(), families.size());
        QVERIFY(m.cboFontStyle->count() > 0);
        QCOMPARE(m.cboFontStyle->currentIndex(), 0);
        QCOMPARE(m.cboFontStyle->itemText(0), families.first());

        QCOMPARE(Nodes(*m.trwOpenFiles), (QList<NodeText>{{"aa", "Editor Windows", 0},
                                                          {"aaaa", "Markup Documents", 0},
                                                          {"aabb", "Java Documents", 0},
                                                          {"aacc", "Unsaved Documents", 0}}));
        for (const char* child : {"aaaa", "aabb", "aacc"})
            QCOMPARE(m.trwOpenFiles->Node(QString::fromLatin1(child))->parent(), m.trwOpenFiles->Node("aa"));
        QCOMPARE(Nodes(*m.trwConstructions), (QList<NodeText>{{"aa", "Standard Constructions - html 4.01", 4}}));
        QCOMPARE(Nodes(*m.trwSelfBuildedConstructions), (QList<NodeText>{{"aa", "Self Builded Constructions", 4}}));
        QCOMPARE(m.ImageList1.count(), 4);

        QCOMPARE(TagColorLevels.Red, int16_t(128));
        QCOMPARE(TagColorLevels.Green, int16_t(128));
        QCOMPARE(TagColorLevels.Blue, int16_t(128));
        QCOMPARE(TagColorLevels.Grey, int16_t(128));

        QVERIFY(m.timloadConstructions->Enabled());
        QCOMPARE(m.timloadConstructions->Interval(), 4000);
        m.timloadConstructions->setEnabled(false);
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // Each pixel file is painted into its own picture box; the last record of a file is never painted.
    void stripPictures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("box");
        QTest::newRow("File0001.dat") << "File0001.dat"
                                      << "picButtons";
        QTest::newRow("File0002.dat") << "File0002.dat"
                                      << "picLeft";
        QTest::newRow("File0003.dat") << "File0003.dat"
                                      << "picBottom";
        QTest::newRow("File0004.dat") << "File0004.dat"
                                      << "picRight";
        QTest::newRow("File0005.dat") << "File0005.dat"
                                      << "picHtmlTextOptions";
        QTest::newRow("File0007.dat") << "File0007.dat"
                                      << "picLeftArrow";
        QTest::newRow("File0009.dat") << "File0009.dat"
                                      << "picJava";
    }
    void stripPictures() {
        QFETCH(QString, file);
        QFETCH(QString, box);
        const QColor painted(200, 30, 40), unpainted(20, 30, 240);
        QVERIFY(
            prog_->writeFile(file, Points({{5, 6, units::ToRgbLong(painted)}, {7, 8, units::ToRgbLong(unpainted)}})));
        mdiMain& m = Loaded();
        const QList<QPair<QString, PictureBox*>> boxes{{"picButtons", m.picButtons},
                                                       {"picLeft", m.picLeft},
                                                       {"picBottom", m.picBottom},
                                                       {"picRight", m.picRight},
                                                       {"picHtmlTextOptions", m.picHtmlTextOptions},
                                                       {"picLeftArrow", m.picLeftArrow},
                                                       {"picJava", m.picJava}};
        for (const auto& [name, b] : boxes) {
            QCOMPARE(b->Point(5, 6) == painted, name == box);
            QVERIFY(b->Point(7, 8) != unpainted);
        }
        // The load went on past the painting.
        QCOMPARE(TagColorLevels.Red, int16_t(128));
    }

    // A picture file that is far larger than its picture can need (a 1 GB sparse File0009.dat held the
    // first window for minutes) or is no regular file (a FIFO would block the load) is refused unread:
    // the other pictures are painted, the load goes on, and one message names the refused files.
    void refusedPictureFilesAreNamedOnce() {
        const QColor painted(200, 30, 40);
        QVERIFY(
            prog_->writeFile(QStringLiteral("File0001.dat"), Points({{5, 6, units::ToRgbLong(painted)}, {0, 0, 0}})));
        const QString huge = prog_->filePath(QStringLiteral("File0009.dat"));
        {
            QFile f(huge);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(qint64(1) << 30));
        }
        const QString fifo = prog_->filePath(QStringLiteral("File0007.dat"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QElapsedTimer clock;
        clock.start();
        mdiMain& m = Loaded();
        QVERIFY2(clock.elapsed() < 20000, "the load read the large file");
        QCOMPARE(m.picButtons->Point(5, 6), painted);
        QCOMPARE(TagColorLevels.Red, int16_t(128));
        QCOMPARE(msgbox_seam::History().size(), 1);
        const msgbox_seam::Shown& shown = msgbox_seam::History().first();
        QVERIFY2(shown.prompt.contains(huge) && shown.prompt.contains(fifo), qPrintable(shown.prompt));
        QCOMPARE(shown.icon(), int(vb::vbInformation));
    }

    // The picture files the build installs are painted without a word; a missing one is silent too.
    void installedPictureFilesPaintWithoutAMessage() {
        for (const char* file : {"File0001.dat", "File0002.dat", "File0003.dat", "File0004.dat", "File0005.dat",
                                 "File0007.dat", "File0009.dat"})
            if (!prog_->installBuiltFile(QString::fromLatin1(file))) QSKIP("the build has no pixel files");
        QVERIFY(QFile::remove(prog_->filePath(QStringLiteral("File0009.dat"))));
        Loaded();
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // The command line names a file only when it is, exactly, the name of an existing file: blanks at
    // its ends are part of the name. Blanks alone name nothing.
    void commandLineFile_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<bool>("names"); // true: the file named by the command line exactly
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("existing file") << "%1" << true;
        QTest::newRow("existing file in blanks: another name") << "  %1 " << false;
        QTest::newRow("a name ending in a blank") << "%1 " << true;
        QTest::newRow("missing file") << "%1.missing" << false;
        QTest::newRow("other letter case") << "%1U" << false;
        QTest::newRow("a folder") << "%2" << false;
    }
    void commandLineFile() {
        QFETCH(QString, commandLine);
        QFETCH(bool, names);
        const QString file = prog_->filePath(QStringLiteral("page.htm"));
        QVERIFY(prog_->writeFile(QStringLiteral("page.htm"), "<html></html>"));
        QVERIFY(prog_->writeFile(QStringLiteral("page.htm "), "<p>its namesake</p>"));
        QVERIFY(QDir(prog_->path()).mkdir(QStringLiteral("folder")));
        QString line = commandLine;
        line.replace(QStringLiteral("%1U"), prog_->filePath(QStringLiteral("PAGE.htm")));
        line.replace(QStringLiteral("%1"), file)
            .replace(QStringLiteral("%2"), prog_->filePath(QStringLiteral("folder")));
        QCOMPARE(startup::CommandLineFile(line), names ? line : QString());
    }

    // The command line of the program's arguments: one exactly as given, several joined with one blank
    // (a path with blanks typed without quotes), empty ones left out; an argument whose bytes are not
    // UTF-8 makes it name nothing, as read as text it would name another file.
    void commandLineOfArguments_data() {
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("none") << QList<QByteArray>{} << "";
        QTest::newRow("one, blanks at its ends kept") << QList<QByteArray>{" a.html "} << " a.html ";
        QTest::newRow("one of blanks") << QList<QByteArray>{"  "} << "  ";
        QTest::newRow("several, joined") << QList<QByteArray>{"my", "page.html"} << "my page.html";
        QTest::newRow("an empty one left out") << QList<QByteArray>{"", "a.html", ""} << "a.html";
        QTest::newRow("UTF-8") << QList<QByteArray>{"\xc3\xa4 b.html"} << QStringLiteral("\u00e4 b.html");
        QTest::newRow("not UTF-8") << QList<QByteArray>{"a\xff.html"} << "";
        QTest::newRow("not UTF-8, among others") << QList<QByteArray>{"my", "a\xff.html"} << "";
    }
    void commandLineOfArguments() {
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QString, commandLine);
        QCOMPARE(startup::CommandLineOf(arguments), commandLine);
    }

    // A name whose bytes are not UTF-8 opens nothing, not even the file whose name is the text it would
    // be read as (the replacement character where the bytes are).
    void commandLineNotUtf8OpensNothing() {
        const QByteArray folder = QFile::encodeName(prog_->path());
        QVERIFY(prog_->writeFile(QStringLiteral("a\ufffd.html"), "<p>lookalike</p>"));
        // The file itself is made and removed by its bytes: no QString names it.
        const QByteArray rawPath = folder + "/a\xff.html";
        const auto removeRaw = qScopeGuard([&rawPath] { std::remove(rawPath.constData()); });
        FILE* f = std::fopen(rawPath.constData(), "w");
        QVERIFY(f);
        std::fputs("<p>raw</p>", f);
        std::fclose(f);
        startup::SetCommandLine(startup::CommandLineOf({rawPath}));
        Loaded();
        QCOMPARE(CountOpenEditors(), int16_t(0));
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // A name is taken as it is (no wildcard pattern), and only a regular file counts: a FIFO or a device
    // would block the start or never end.
    void commandLineNamesAreNoPatterns_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("names");
        QTest::newRow("brackets") << "[1].htm" << true;
        QTest::newRow("star and question mark") << "a*b?.htm" << true;
        QTest::newRow("a FIFO") << "fifo.htm" << false;
        QTest::newRow("an endless device") << "/dev/zero" << false;
    }
    void commandLineNamesAreNoPatterns() {
        QFETCH(QString, name);
        QFETCH(bool, names);
        QString path = name;
        if (name == QStringLiteral("fifo.htm")) {
            path = prog_->filePath(name);
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (!name.startsWith(u'/')) {
            path = prog_->filePath(name);
            QVERIFY(prog_->writeFile(name, "<p>x</p>"));
        }
        QCOMPARE(startup::CommandLineFile(path), names ? path : QString());
    }

    // A command line naming an existing file opens it as the load's last step, by its name exactly: with
    // blanks at the name's ends, that file and not its namesake without them.
    void commandLineOpensFile_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "start.html";
        QTest::newRow("blanks at the ends of the name") << " start.html  ";
    }
    void commandLineOpensFile() {
        QFETCH(QString, name);
        const QString file = prog_->filePath(name);
        QVERIFY(prog_->writeFile(name, "<p>hello</p>"));
        if (name != QLatin1String("start.html"))
            QVERIFY(prog_->writeFile(QStringLiteral("start.html"), "<p>namesake</p>"));
        startup::SetCommandLine(file);
        Loaded();
        QCOMPARE(CountOpenEditors(), int16_t(1));
        frmHTMLChild* w = EditorWindows(ActiveEditorIndex);
        QVERIFY(w);
        QCOMPARE(w->Caption(), file);
        QCOMPARE(w->txthtml->Text(), QStringLiteral("<p>hello</p>"));
        // Opened before the first show, the window is still sized to the free area it is shown in.
        MainWindow().show();
        QVERIFY(QTest::qWaitForWindowExposed(&MainWindow()));
        const QRect area = MainWindow().mdiArea->rect();
        QVERIFY2(area.contains(w->subWindow()->geometry()), "editor window outside the free area");
    }

    void commandLineNamingMissingFileOpensNothing() {
        startup::SetCommandLine(QStringLiteral(" %1 ").arg(prog_->filePath(QStringLiteral("gone.htm"))));
        Loaded();
        QCOMPARE(CountOpenEditors(), int16_t(0));
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    // The resize rule raises the height, then the width, to the minimum, but never beyond the work area.
    void snappedSize_data() {
        QTest::addColumn<QSize>("current");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("snapped");
        const QSize big(30000, 20000);
        QTest::newRow("large enough") << QSize(13000, 9000) << big << QSize(13000, 9000);
        QTest::newRow("exactly the minimum") << QSize(12120, 8700) << big << QSize(12120, 8700);
        QTest::newRow("too low") << QSize(13000, 8699) << big << QSize(13000, 8700);
        QTest::newRow("too narrow") << QSize(12119, 9000) << big << QSize(12120, 9000);
        QTest::newRow("both") << QSize(3000, 2000) << big << QSize(12120, 8700);
        QTest::newRow("small screen") << QSize(3000, 2000) << QSize(12000, 9000) << QSize(12000, 8700);
        QTest::newRow("no screen size") << QSize(3000, 2000) << QSize() << QSize(12120, 8700);
    }
    void snappedSize() {
        QFETCH(QSize, current);
        QFETCH(QSize, available);
        QFETCH(QSize, snapped);
        QCOMPARE(startup::SnappedSizeTwips(current, available), snapped);
    }

    void centredPlacement_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("fits") << QSize(600, 400) << QRect(0, 0, 1000, 800) << QRect(200, 200, 600, 400);
        QTest::newRow("work area offset") << QSize(600, 400) << QRect(100, 30, 1000, 800) << QRect(300, 230, 600, 400);
        QTest::newRow("larger than the screen") << QSize(856, 692) << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    }
    void centredPlacement() {
        QFETCH(QSize, window);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(startup::CentredPlacement(window, available), placed);
    }

    // Dragging the window smaller snaps it back.
    void resizeSnapsBack() {
        mdiMain& m = Loaded();
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.resize(200, 150);
        const QRect avail = m.screen()->availableGeometry();
        const int wantW = qMin(12120, int(units::PixelsToTwips(avail.width())));
        const int wantH = qMin(8700, int(units::PixelsToTwips(avail.height())));
        QTRY_COMPARE(QSize(m.WidthTwips(), m.HeightTwips()), QSize(wantW, wantH));
    }

    // The help strip sits at the bottom of the left bar, the window strip on top of it (one pixel overlapping),
    // the Java strip under the file strip.
    void leftBarStacking_data() {
        QTest::addColumn<int>("heightTwips");
        QTest::newRow("minimum") << 8700;
        QTest::newRow("taller") << 9000;
    }
    void leftBarStacking() {
        QFETCH(int, heightTwips);
        mdiMain& m = Loaded();
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.setSizeTwips(m.WidthTwips(), heightTwips);
        QCoreApplication::processEvents();
        const int inner = m.cbrLeft->ScaleHeight();
        QCOMPARE(m.picBottom->geometry(), QRect(3, inner - 50, 27, 50));
        QCOMPARE(m.picRight->geometry(), QRect(3, inner - 50 - 122 + 1, 27, 122));
        QCOMPARE(m.picLeft->geometry(), QRect(3, 1, 27, 242));
        QCOMPARE(m.picJava->geometry(), QRect(3, 243, 27, 50));
    }

    // Pointer over the free area with no editor open: the focus goes to the panel, or to the colour box while the
    // panel is hidden; with an editor open it stays.
    void focusRule_data() {
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<bool>("panelVisible");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no editor, panel shown") << false << true << "picRightWindows";
        QTest::newRow("no editor, panel hidden") << false << false << "picColor";
        QTest::newRow("editor open") << true << true << "cboFontsize";
    }
    void focusRule() {
        QFETCH(bool, editorOpen);
        QFETCH(bool, panelVisible);
        QFETCH(QString, focus);
        mdiMain& m = Loaded();
        m.show();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        m.setPanelVisible(panelVisible);
        m.cboFontsize->setFocus();
        if (editorOpen) EditorSlotFlags[1][7] = 1;
        // A move to where the pointer already is would be dropped: the last row may have ended at (40, 40).
        QTest::mouseMove(m.mdiArea->viewport(), QPoint(30, 30));
        QTest::mouseMove(m.mdiArea->viewport(), QPoint(40, 40));
        QCoreApplication::processEvents();
        QWidget* expected = focus == "picRightWindows" ? static_cast<QWidget*>(m.picRightWindows)
                            : focus == "picColor"      ? static_cast<QWidget*>(m.picColor)
                                                       : static_cast<QWidget*>(m.cboFontsize);
        QCOMPARE(QApplication::focusWidget(), expected);
    }

    // Every activation gives the panel its width plus one twip, which lands on the whole pixel it had.
    void activationKeepsThePanelOnItsPixel() {
        mdiMain& m = Loaded();
        const int before = m.PanelWidthTwips();
        const int pixels = m.picRightWindows->width();
        m.show();
        m.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m));
        QCOMPARE(before % 15, 0);
        QCOMPARE(m.PanelWidthTwips(), before);
        QCOMPARE(m.picRightWindows->width(), pixels);
    }
};

QTEST_MAIN(tst_mdiMain_load)
#include "tst_mdiMain_load.moc"
