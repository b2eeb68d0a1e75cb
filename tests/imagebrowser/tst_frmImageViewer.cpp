// The image browser window: its load and layout, the tab strip, the folder tree, the thumbnail grid
// with its parallel reading and memory, selection, preview and scrolling, and its entry points.
#include "imagebrowser/frmImageSinglePreview.h"
#include "imagebrowser/frmImageViewer.h"
#include "imagebrowser/imagebrowser.h"
#include "imagebrowser/thumbnail_loader.h"
#include "jpeg_fixtures.h"
#include "picture_fixtures.h"
#include "platform/form.h"
#include "platform/picture_box.h"
#include "platform/units.h"
#include "platform/vb_timer.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "shown_text.h"
#include "test_support.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using namespace jpeg_fixtures;

namespace {

bool Save(const QImage& img, const QString& path, const char* format) {
    return img.save(path, format);
}

// A PNG padded with trailing bytes to exactly the given length (readers stop at its end marker).
bool SavePngOfLength(const QString& path, qint64 length) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Solid(20, 10, Qt::green).save(&buffer, "PNG") || bytes.size() > length) return false;
    bytes.append(QByteArray(length - bytes.size(), '\0'));
    return test_support::WriteFile(path, bytes);
}

// A small progressive JPEG whose frame declares 20000 x 30000 pixels.
QByteArray HugeProgressiveJpeg() {
    return Declaring(JpegOf(Solid(64, 48, Qt::red), true), 20000, 30000);
}

// An 80 x 40 JPEG whose Exif orientation says: turn a quarter clockwise.
QByteArray TurnedJpeg() {
    return WithOrientation(JpegOf(Solid(80, 40, Qt::red), false), 6);
}

} // namespace

class tst_frmImageViewer : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;
    std::unique_ptr<QTemporaryDir> pics;

    frmImageViewer* browser() {
        imagebrowser::ShowImageBrowser();
        return Forms<frmImageViewer>::holder().ifLoaded();
    }

    void setPrefs(const std::function<void(PreferencesRecord&)>& change) {
        PreferencesRecord r = preferences::InstalledDefaults();
        change(r);
        QVERIFY(prog->writeFile(QStringLiteral("preferences.dat"), r.encode()));
    }

    // Points the browser at a folder and builds its grid, waiting for every thumbnail.
    void buildGrid(frmImageViewer* w, const QString& folder) {
        QVERIFY(w->SetFileListPath(folder));
        w->cmdSetImagePath_Click();
        QTRY_VERIFY(w->GridComplete());
    }

    // Waits for the preview's picture, read off the window's thread.
    static void settle(frmImageViewer* w) { QTRY_VERIFY(!w->PreviewPending()); }

    // A folder of the given files: "red.png" (red 64 x 48), "tall.jpg" (blue 30 x 60), "notes.txt",
    // "broken.gif" (no picture).
    QString mixedFolder() {
        const QString dir = pics->filePath(QStringLiteral("mixed"));
        QDir().mkpath(dir);
        Save(Solid(64, 48, Qt::red), dir + "/red.png", "PNG");
        Save(Solid(30, 60, Qt::blue), dir + "/tall.jpg", "JPG");
        test_support::WriteFile(dir + "/notes.txt", "plain text");
        test_support::WriteFile(dir + "/broken.gif", "GIF89a but nothing more");
        return dir;
    }

private slots:
    void init() {
        QVERIFY(test_support::StartFresh(prog));
        for (const char* name : {"File0006.dat", "NoImage.bmp"})
            QVERIFY(prog->installBuiltFile(QString::fromLatin1(name)));
        pics = std::make_unique<QTemporaryDir>();
        ThumbnailLoader::ClearCache();
    }
    void cleanup() {
        imagebrowser::UnloadImageBrowser();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmImageSinglePreview*>(w)) delete w;
        if (MainWindowLoaded()) UnloadMainWindow();
        pics.reset();
        prog.reset();
    }

    // ---- the window

    void firstOpening() {
        setPrefs([](PreferencesRecord& r) { r.SelectionFrameColor = 2; });
        frmImageViewer* w = browser();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Image Browser"));
        QCOMPARE(w->OuterWindow()->pos(), QPoint(units::TwipsToPixels(500), units::TwipsToPixels(500)));
        QCOMPARE(w->WindowWidth(), 7500);
        QCOMPARE(w->WindowHeight(), 7500);
        QVERIFY(!w->picImagePreviewFrame->isHidden());
        QVERIFY(w->filOpenImage->isHidden());
        QVERIFY(w->lblImageBrowserPath->text().isEmpty());
        QCOMPARE(w->picImageBrowserInnenFrame->CellCount(), 0);
        QVERIFY(!w->picImageBrowserInnenFrame->SelectionFrame().visible);
        QCOMPARE(w->picImageBrowserInnenFrame->SelectionFrame().color, QColor(0, 0, 255));
        // The first file system, its root alone at the top of the tree.
        QCOMPARE(w->drvImageDrive->currentText(), QStringLiteral("/"));
        QCOMPARE(TreeView::Key(w->trwDirectories->NodeAt(1)), QStringLiteral("/"));
        // The placeholder: every point of its file but the last.
        int drawn = 0;
        const QImage ph = w->picNoImage->Image();
        for (int y = 0; y < w->picNoImage->ScaleHeight(); ++y)
            for (int x = 0; x < w->picNoImage->ScaleWidth(); ++x)
                if (ph.pixelColor(x, y) != w->picNoImage->BackColor()) ++drawn;
        QVERIFY(drawn > 100);
        // Showing it again only brings it forward.
        imagebrowser::ShowImageBrowser();
        QCOMPARE(Forms<frmImageViewer>::holder().ifLoaded(), w);
    }

    void listFontSize_data() {
        QTest::addColumn<int>("custom");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("points");
        QTest::newRow("standard, whatever the index") << 0 << 3 << 8;
        QTest::newRow("custom, index 3") << -1 << 3 << 14;
    }
    void listFontSize() {
        QFETCH(int, custom);
        QFETCH(int, index);
        setPrefs([&](PreferencesRecord& r) {
            r.UseCustomListFontSize = static_cast<int16_t>(custom);
            r.ListFontSizeIndex = index;
        });
        frmImageViewer* w = browser();
        QTEST(w->filOpenImage->font().pointSize(), "points");
        QTEST(w->trwDirectories->font().pointSize(), "points");
    }

    void minimumSizeAndMaximising() {
        frmImageViewer* w = browser();
        w->SetWindowWidth(3000);
        w->Form_Resize();
        QCOMPARE(w->WindowWidth(), 7500);
        w->SetWindowHeight(2000);
        w->Form_Resize();
        QCOMPARE(w->WindowHeight(), 7500);
        // The scroll bar along the right edge, the buttons under the canvas frame.
        QCOMPARE(w->scrImageViewer->geometry().right() + 1, w->width());
        QCOMPARE(w->cmdShowImage->y(), w->picImageBrowserAussenFrame->geometry().bottom() + 1 + 2);
        QVERIFY(!w->stbBottom->isHidden());
        w->OuterWindow()->showMaximized();
        w->Form_Resize();
        QVERIFY(w->stbBottom->isHidden());
        w->OuterWindow()->showNormal();
        w->Form_Resize();
        QVERIFY(w->stbBottom->isHidden());
    }

    void tabStripSwitchesThePanels() {
        frmImageViewer* w = browser();
        w->picConstructionsTab_MouseDown(1, 0, 120, 10); // tab 2
        QVERIFY(w->picImagePreviewFrame->isHidden());
        QVERIFY(!w->filOpenImage->isHidden());
        w->picConstructionsTab_MouseDown(2, 0, 170, 10); // outside both tabs
        QVERIFY(!w->filOpenImage->isHidden());
        w->picConstructionsTab_MouseDown(1, 0, 40, 10); // tab 1
        QVERIFY(!w->picImagePreviewFrame->isHidden());
        QVERIFY(w->filOpenImage->isHidden());
    }

    // The panels below the strip never cover its 20 rows: a press on its bottom row reaches it, with
    // either panel showing.
    void tabStripRowsStayWhole() {
        frmImageViewer* w = browser();
        PictureBox* strip = w->picConstructionsTab;
        for (const QPoint at : {QPoint(120, 19), QPoint(40, 19), QPoint(40, 6), QPoint(120, 19)}) {
            const QPoint inWindow = strip->mapTo(w, at);
            QWidget* hit = w->childAt(inWindow);
            QCOMPARE(hit, static_cast<QWidget*>(strip));
            QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(w, inWindow));
            const bool second = at.x() > 80;
            QCOMPARE(w->filOpenImage->isHidden(), !second);
            QCOMPARE(w->picImagePreviewFrame->isHidden(), second);
        }
    }

    // ---- the folder tree

    // After a click on a folder the keys go to the tree again (the grid build disables it for a moment).
    void folderClickKeepsTheFocusInTheTree() {
        const QString root = pics->path() + u'/';
        QVERIFY(QDir().mkpath(root + "shown"));
        QVERIFY(Save(Solid(10, 10, Qt::red), root + "shown/a.png", "PNG"));
        frmImageViewer* w = browser();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->InitDirectoryTree(root);
        w->trwDirectories->setFocus();
        QVERIFY(w->trwDirectories->hasFocus());
        w->trwDirectories_NodeClick(w->trwDirectories->Node(root + "shown/"));
        QCOMPARE(w->filOpenImage->count(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->trwDirectories));
    }

    // A FIFO, a broken link and a link to a device are no folders of the tree.
    void folderTreeListsOnlyFolders() {
        const QString root = pics->path() + u'/';
        QVERIFY(QDir().mkpath(root + "real"));
        QCOMPARE(::mkfifo(QFile::encodeName(root + "pipe").constData(), 0600), 0);
        QVERIFY(QFile::link(root + "nowhere", root + "broken"));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), root + "null"));
        frmImageViewer* w = browser();
        w->InitDirectoryTree(root);
        TreeNode* top = w->trwDirectories->NodeAt(1);
        QCOMPARE(top->childCount(), 1);
        QCOMPARE(top->child(0)->text(0), QStringLiteral("real"));
    }

    void folderTreeOrderAndExclusions() {
        const QString root = pics->path() + u'/';
        for (const char* d : {"b", "C", "A/inner/deeper", "Temporary Internet Files", "temporary", "MyTemporaryData",
                              "Temp", "with blanks /sub", " lead"})
            QVERIFY(QDir().mkpath(root + QString::fromUtf8(d)));
        QVERIFY(test_support::WriteFile(root + "file.txt", "not a folder"));
        frmImageViewer* w = browser();
        w->InitDirectoryTree(root);
        TreeNode* top = w->trwDirectories->NodeAt(1);
        QCOMPARE(TreeView::Key(top), root);
        QStringList names;
        for (int i = 0; i < top->childCount(); ++i)
            names << top->child(i)->text(0);
        QCOMPARE(names, (QStringList{" lead", "A", "C", "Temp", "b", "with blanks "}));
        // One level ahead: the root's children have their own children listed already.
        TreeNode* a = w->trwDirectories->Node(root + "A/");
        QVERIFY(a);
        QCOMPARE(TreeView::NodeTag(a), QStringLiteral("*"));
        QVERIFY(w->trwDirectories->Node(root + "A/inner/"));
        QVERIFY(!w->trwDirectories->Node(root + "A/inner/deeper/"));
        QVERIFY(w->trwDirectories->Node(root + "with blanks /sub/"));
    }

    void expandingTwiceListsOnce() {
        const QString root = pics->path() + u'/';
        QVERIFY(QDir().mkpath(root + "A/inner/deeper"));
        frmImageViewer* w = browser();
        w->InitDirectoryTree(root);
        TreeNode* a = w->trwDirectories->Node(root + "A/");
        a->setExpanded(true);
        QVERIFY(w->trwDirectories->Node(root + "A/inner/deeper/"));
        // A folder made after its parent was listed is not noticed on the next opening.
        QVERIFY(QDir().mkpath(root + "A/inner/later"));
        a->setExpanded(false);
        a->setExpanded(true);
        QVERIFY(!w->trwDirectories->Node(root + "A/inner/later/"));
        QCOMPARE(w->trwDirectories->Node(root + "A/inner/")->childCount(), 1);
    }

    void unreadableFolderGetsNoChildren() {
        const QString root = pics->path() + u'/';
        QVERIFY(QDir().mkpath(root + "gone/child"));
        frmImageViewer* w = browser();
        w->InitDirectoryTree(root);
        QVERIFY(QDir(root + "gone").removeRecursively());
        const int before = w->trwDirectories->NodeCount();
        w->AddSubDirectoryNodes(root + "gone/child/");
        QCOMPARE(w->trwDirectories->NodeCount(), before);
        // A file system that cannot be entered leaves the tree as it was.
        w->drvImageDrive->addItem(root + "missing");
        w->drvImageDrive->setCurrentIndex(w->drvImageDrive->count() - 1);
        w->drvImageDrive_Change();
        QCOMPARE(TreeView::Key(w->trwDirectories->NodeAt(1)), root);
    }

    void folderClickShowsTheFolder() {
        const QString root = pics->path() + u'/';
        const QString blanks = root + "with blanks ";
        QVERIFY(QDir().mkpath(blanks));
        QVERIFY(Save(Solid(10, 10, Qt::red), blanks + "/ a.png", "PNG"));
        frmImageViewer* w = browser();
        w->InitDirectoryTree(root);
        w->trwDirectories_NodeClick(w->trwDirectories->Node(root + "with blanks /"));
        QCOMPARE(w->lblImageBrowserPath->text(), blanks);
        QCOMPARE(w->FileListPath(), blanks + u'/');
        QCOMPARE(w->filOpenImage->count(), 1);
        QCOMPARE(w->filOpenImage->item(0)->text(), QStringLiteral(" a.png"));
        QCOMPARE(w->lstFileNames, QStringList{QStringLiteral(" a.png")});
        QTRY_VERIFY(w->GridComplete());
        QCOMPARE(w->picImageBrowserInnenFrame->CellAt(0).state, ThumbnailCanvas::CellState::Picture);
        QVERIFY(w->trwDirectories->isEnabled() && w->drvImageDrive->isEnabled() && w->filOpenImage->isEnabled());
        // The root: its path in the label, the file list and grid keep their folder.
        w->trwDirectories_NodeClick(w->trwDirectories->NodeAt(1));
        QCOMPARE(w->lblImageBrowserPath->text(), root);
        QCOMPARE(w->FileListPath(), blanks + u'/');
        QCOMPARE(w->lstFileNames.size(), 1);
    }

    // The file list shows what is a regular file once links are followed: a link to a file is listed,
    // links to devices, to a FIFO and to nowhere are not.
    void fileListShowsOnlyRegularFiles() {
        const QString dir = pics->filePath(QStringLiteral("links"));
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(Save(Solid(20, 10, Qt::red), dir + "/a.png", "PNG"));
        QVERIFY(QFile::link(dir + "/a.png", dir + "/b-link.png"));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir + "/x.jpg"));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), dir + "/y.jpg"));
        QCOMPARE(::mkfifo(QFile::encodeName(dir + "/.pipe.jpg").constData(), 0600), 0);
        QVERIFY(QFile::link(dir + "/.pipe.jpg", dir + "/z-pipe.jpg"));
        QVERIFY(QFile::link(dir + "/nowhere.png", dir + "/broken.png"));
        frmImageViewer* w = browser();
        buildGrid(w, dir);
        QStringList listed;
        for (int i = 0; i < w->filOpenImage->count(); ++i)
            listed << w->filOpenImage->item(i)->text();
        QCOMPARE(listed, (QStringList{"a.png", "b-link.png"}));
        QCOMPARE(w->lstFileNames, listed);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(w->picImageBrowserInnenFrame->CellAt(i).image.pixelColor(15, 7), QColor(Qt::red));
    }

    // ---- the grid

    void gridOfAMixedFolder() {
        setPrefs([](PreferencesRecord& r) {
            r.UseStandardImageSettings = vbFalse;
            r.ShowThumbnailNames = 1;
            r.ShowThumbnailFrames = 0;
        });
        frmImageViewer* w = browser();
        buildGrid(w, mixedFolder());
        ThumbnailCanvas* c = w->picImageBrowserInnenFrame;
        QCOMPARE(w->lstFileNames, (QStringList{"broken.gif", "notes.txt", "red.png", "tall.jpg"}));
        QCOMPARE(c->CellAt(0).state, ThumbnailCanvas::CellState::Unreadable);
        QCOMPARE(c->CellAt(0).caption, QStringLiteral("not read..."));
        QCOMPARE(c->CellAt(1).state, ThumbnailCanvas::CellState::Picture); // the placeholder
        QCOMPARE(c->CellAt(1).caption, QStringLiteral("notes.tx..."));
        QVERIFY(!c->CellAt(1).image.isNull());
        // 64 x 48 pixels: the width rule, 30 pixels wide; 30 x 60: the height rule, 30 high.
        QCOMPARE(c->CellAt(2).image.size(), QSize(30, 22)); // 22.5 pixels, the half to the even neighbour
        QCOMPARE(c->CellAt(2).image.pixelColor(15, 11), QColor(Qt::red));
        QCOMPARE(c->CellAt(3).image.size(), QSize(15, 30));
        QCOMPARE(c->CellAt(2).caption, QStringLiteral("red.png"));
        // The frame over the first cell, the bar gone, the controls back.
        QVERIFY(c->SelectionFrame().visible);
        QCOMPARE(QPoint(c->SelectionFrame().frame.left, c->SelectionFrame().frame.top), QPoint(62, 62));
        QVERIFY(w->pgbProgress->isHidden());
        QVERIFY(w->cmdSetImagePath->isEnabled());
        QCOMPARE(w->scrImageViewer->maximum(), thumbnail_grid::ScrollMaximum(thumbnail_grid::CanvasHeight(
                                                   thumbnail_grid::MakeGrid(c->WidthTwips(), 750, 750, 4))));
        // What is painted: the red thumbnail in the third cell, no frames.
        const QImage shot = c->Snapshot();
        const thumbnail_grid::CellPlace third = thumbnail_grid::Cell(c->Layout(), 3);
        QCOMPARE(shot.pixelColor((third.x + 375) / 15, (third.y + 375) / 15), QColor(Qt::red));
        QVERIFY(shot.pixelColor(third.x / 15, (third.y + 375) / 15) != QColor(150, 150, 150));
    }

    void framesAndCaptionsWithStandardSettings() {
        setPrefs([](PreferencesRecord& r) {
            r.UseStandardImageSettings = vbTrue;
            r.ShowThumbnailNames = 0;
            r.ShowThumbnailFrames = 0;
        });
        frmImageViewer* w = browser();
        buildGrid(w, mixedFolder());
        const QImage shot = w->picImageBrowserInnenFrame->Snapshot();
        const thumbnail_grid::CellPlace first = thumbnail_grid::Cell(w->picImageBrowserInnenFrame->Layout(), 2);
        QCOMPARE(shot.pixelColor(first.x / 15, (first.y + 375) / 15), QColor(150, 150, 150));
        QCOMPARE(shot.pixelColor((first.x + 750) / 15, (first.y + 375) / 15), QColor(230, 230, 230));
        // Blue caption glyphs in the lower part of the cell.
        int blue = 0;
        for (int y = (first.y + 600) / 15; y < (first.y + 810) / 15; ++y)
            for (int x = first.x / 15; x < (first.x + 750) / 15; ++x)
                if (shot.pixelColor(x, y).blue() > 150 && shot.pixelColor(x, y).red() < 100) ++blue;
        QVERIFY(blue > 5);
    }

    void emptyFolder() {
        frmImageViewer* w = browser();
        buildGrid(w, mixedFolder());
        const QString empty = pics->filePath(QStringLiteral("empty"));
        QVERIFY(QDir().mkpath(empty));
        buildGrid(w, empty);
        QCOMPARE(w->picImageBrowserInnenFrame->CellCount(), 0);
        QVERIFY(w->lstFileNames.isEmpty());
        QVERIFY(!w->picImageBrowserInnenFrame->SelectionFrame().visible);
        QVERIFY(w->pgbProgress->isHidden());
        QVERIFY(w->cmdSetImagePath->isEnabled() && w->trwDirectories->isEnabled() && w->drvImageDrive->isEnabled() &&
                w->filOpenImage->isEnabled());
    }

    // The largest cells in the first window's canvas: one column, every file a cell.
    void largestCellsStillGetAColumn() {
        setPrefs([](PreferencesRecord& r) {
            r.ThumbnailWidthIndex = 3;
            r.ThumbnailHeightIndex = 3;
        });
        frmImageViewer* w = browser();
        w->picImageBrowserInnenFrame->resize(200, w->picImageBrowserInnenFrame->height()); // 3000 twips < 4560
        buildGrid(w, mixedFolder());
        QCOMPARE(w->picImageBrowserInnenFrame->Layout().columns, 1);
        QCOMPARE(w->picImageBrowserInnenFrame->CellCount(), 4);
        QCOMPARE(w->picImageBrowserInnenFrame->CellAt(3).image.height(), 180); // 4500 x 0.6 twips
    }

    void rebuildTakesThumbnailsFromMemory() {
        frmImageViewer* w = browser();
        const QString dir = mixedFolder();
        buildGrid(w, dir);
        w->cmdSetImagePath_Click();
        QVERIFY(w->GridComplete()); // at once, no decoding
        QCOMPARE(w->picImageBrowserInnenFrame->CellAt(2).image.pixelColor(15, 11), QColor(Qt::red));
        // A file changed since is read again.
        QFile::remove(dir + "/red.png");
        QVERIFY(Save(Solid(64, 48, Qt::yellow), dir + "/red.png", "PNG"));
        QFile f(dir + "/red.png");
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        f.close();
        buildGrid(w, dir);
        QCOMPARE(w->picImageBrowserInnenFrame->CellAt(2).image.pixelColor(15, 11), QColor(Qt::yellow));
    }

    void folderChangeCancelsTheRun() {
        const QString many = pics->filePath(QStringLiteral("many"));
        const QString few = pics->filePath(QStringLiteral("few"));
        QVERIFY(QDir().mkpath(many) && QDir().mkpath(few));
        const QImage big = Solid(1200, 900, Qt::red);
        QVERIFY(Save(big, many + "/p000.jpg", "JPG"));
        for (int i = 1; i < 60; ++i)
            QVERIFY(QFile::copy(many + "/p000.jpg", many + QStringLiteral("/p%1.jpg").arg(i, 3, 10, QLatin1Char('0'))));
        QVERIFY(Save(Solid(40, 40, Qt::blue), few + "/only.png", "PNG"));
        frmImageViewer* w = browser();
        QVERIFY(w->SetFileListPath(many));
        w->cmdSetImagePath_Click();
        buildGrid(w, few);
        QTest::qWait(200); // late results of the first run would land now
        QCOMPARE(w->picImageBrowserInnenFrame->CellCount(), 1);
        QCOMPARE(w->picImageBrowserInnenFrame->CellAt(0).image.pixelColor(0, 0), QColor(Qt::blue));
        QVERIFY(w->pgbProgress->isHidden());
    }

    // ---- selection, preview and scrolling

    void canvasClickSelectsAndPreviews() {
        frmImageViewer* w = browser();
        const QString dir = mixedFolder();
        w->picImageBrowserInnenFrame->resize(114, 300); // 1710 twips: two columns
        buildGrid(w, dir);
        QCOMPARE(w->picImageBrowserInnenFrame->Layout().columns, 2);
        // Cell 3 (red.png), first of row 2; no pointer movement came first.
        w->picImageBrowserInnenFrame_MouseDown(1, 0, 100, 900);
        settle(w);
        QCOMPARE(w->picImagePreviewing->Tag, dir + "/red.png");
        QCOMPARE(w->filOpenImage->currentRow(), 2);
        const ThumbnailCanvas::Selection& s = w->picImageBrowserInnenFrame->SelectionFrame();
        QCOMPARE(QPoint(s.frame.left, s.frame.top), QPoint(75, 885));
        QCOMPARE(w->picImagePreviewing->toolTip(),
                 QStringLiteral("Height/Width: 48x64   Size: %1")
                     .arg(image_preview::SizeText(QFileInfo(dir + "/red.png").size())));
        // The picture in the middle of the preview.
        const PictureBox* p = w->picImagePreviewing;
        QCOMPARE(p->Point(p->ScaleWidth() / 2, p->ScaleHeight() / 2 - 5), QColor(Qt::red));

        // Outside the grid: nothing changes.
        w->picImageBrowserInnenFrame_MouseDown(1, 0, 100, 5000);
        QCOMPARE(w->picImagePreviewing->Tag, dir + "/red.png");

        // After the canvas has been widened, a point means the cell it showed when the grid was built.
        w->picImageBrowserInnenFrame->resize(600, 300);
        w->picImageBrowserInnenFrame_MouseDown(1, 0, 900, 900);
        QCOMPARE(w->picImagePreviewing->Tag, dir + "/tall.jpg");
    }

    void hoverSetsTheTooltip() {
        frmImageViewer* w = browser();
        const QString dir = mixedFolder();
        buildGrid(w, dir);
        w->picImageBrowserInnenFrame_MouseMove(0, 0, 900, 100);
        QCOMPARE(w->lstFileNamesIndex, 1);
        QCOMPARE(w->picImageBrowserInnenFrame->toolTip(), dir + "/notes.txt");
        w->picImageBrowserInnenFrame_MouseMove(0, 0, 9000, 100); // off the grid: the last path stays
        QCOMPARE(w->picImageBrowserInnenFrame->toolTip(), dir + "/notes.txt");
    }

    void listClickMovesTheFrame() {
        frmImageViewer* w = browser();
        const QString dir = mixedFolder();
        buildGrid(w, dir);
        w->filOpenImage->setCurrentRow(3); // tall.jpg, cell 4
        const ThumbnailCanvas::Selection& s = w->picImageBrowserInnenFrame->SelectionFrame();
        QCOMPARE(QPoint(s.frame.left, s.frame.top), QPoint(2505, 75));
        QCOMPARE(w->picImagePreviewing->Tag, dir + "/tall.jpg");
        settle(w);
        QCOMPARE(w->picImagePreviewOriginal, QSize(30, 60));
    }

    // A file that shows no picture after a good one: the preview is cleared, never the old picture
    // under the new name.
    void unreadableAfterAGoodPicture() {
        frmImageViewer* w = browser();
        const QString dir = mixedFolder();
        buildGrid(w, dir);
        w->PreviewSelectedImage(dir + "/red.png", image_preview::CaptionRule::Head);
        settle(w);
        const PictureBox* p = w->picImagePreviewing;
        const QPoint middle(p->ScaleWidth() / 2, p->ScaleHeight() / 2 - 5);
        QCOMPARE(p->Point(middle.x(), middle.y()), QColor(Qt::red));
        w->PreviewSelectedImage(dir + "/broken.gif", image_preview::CaptionRule::Head);
        settle(w);
        QVERIFY(p->Point(middle.x(), middle.y()) != QColor(Qt::red));
        QCOMPARE(w->picImagePreviewing->Tag, dir + "/broken.gif");
        QCOMPARE(w->picImagePreviewing->toolTip(), QStringLiteral("Size: 23 bytes"));
        QVERIFY(!w->picImagePreviewOriginal.isValid());
        w->PreviewSelectedImage(dir + "/missing.png", image_preview::CaptionRule::Head);
        settle(w);
        QCOMPARE(w->picImagePreviewing->toolTip(), QStringLiteral("Size: 0 bytes"));
    }

    // Files whose reading would take seconds or gigabytes are unreadable cells, and a click on one leaves
    // the window answering: a PNG claiming a 1-GB text chunk, a progressive JPEG claiming 20000 x 30000
    // pixels, a FIFO named like a picture.
    void costlyFilesAreUnreadable() {
        const QString dir = pics->filePath(QStringLiteral("costly"));
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(QFile::copy(QStringLiteral(GW_SOURCE_DIR "/tests/imagebrowser/data/png-1gb-text-chunk.png"),
                            dir + "/a-text-chunk.png"));
        QVERIFY(test_support::WriteFile(dir + "/b-huge.jpg", HugeProgressiveJpeg()));
        QCOMPARE(::mkfifo(QFile::encodeName(dir + "/c-pipe.jpg").constData(), 0600), 0);
        frmImageViewer* w = browser();
        buildGrid(w, dir);
        QCOMPARE(w->picImageBrowserInnenFrame->CellCount(), 2); // the file list holds no FIFO
        for (int i = 0; i < 2; ++i)
            QCOMPARE(w->picImageBrowserInnenFrame->CellAt(i).state, ThumbnailCanvas::CellState::Unreadable);
        QCOMPARE(w->picImageBrowserInnenFrame->CellAt(0).caption, QStringLiteral("not read..."));
        for (const QString name : {"a-text-chunk.png", "b-huge.jpg", "c-pipe.jpg"}) {
            QElapsedTimer clock;
            clock.start();
            w->PreviewSelectedImage(dir + u'/' + name, image_preview::CaptionRule::Head);
            QVERIFY2(clock.elapsed() < 300, qPrintable(QString::number(clock.elapsed())));
            settle(w);
            QVERIFY(!w->picImagePreviewOriginal.isValid());
            QVERIFY(w->picImagePreviewing->toolTip().startsWith(QStringLiteral("Size: ")));
        }
        QCOMPARE(w->picImagePreviewing->Tag, dir + "/c-pipe.jpg");
    }

    // A 36-MP PNG (144 MB decoded, more than the reader's own limit allows by default) has its thumbnail,
    // its preview and "Show Image" at its own size.
    void large36MegapixelPng() {
        const QString dir = pics->filePath(QStringLiteral("large"));
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(test_support::WriteFile(dir + "/large.png", picture_fixtures::SolidPng(7200, 5000, Qt::red)));
        frmImageViewer* w = browser();
        QVERIFY(w->SetFileListPath(dir));
        w->cmdSetImagePath_Click();
        QTRY_VERIFY_WITH_TIMEOUT(w->GridComplete(), 60000);
        const ThumbnailCanvas::CellView& cell = w->picImageBrowserInnenFrame->CellAt(0);
        QCOMPARE(cell.state, ThumbnailCanvas::CellState::Picture);
        QCOMPARE(cell.image.size(), QSize(30, 21));
        QCOMPARE(cell.image.pixelColor(15, 10), QColor(Qt::red));

        w->filOpenImage->setCurrentRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(!w->PreviewPending(), 60000);
        QCOMPARE(w->picImagePreviewOriginal, QSize(7200, 5000));
        const PictureBox* p = w->picImagePreviewing;
        QCOMPARE(p->Point(p->ScaleWidth() / 2, p->ScaleHeight() / 2 - 5), QColor(Qt::red));

        w->cmdShowImage_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!w->ShowImagePending(), 60000);
        frmImageSinglePreview* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmImageSinglePreview*>(top)) shown = s;
        QVERIFY(shown);
        QCOMPARE(shown->picImage->Image().size(), QSize(7200, 5000));
        QCOMPARE(shown->picImage->Point(3600, 2500), QColor(Qt::red));
    }

    // A photo taken on its side is previewed upright, its height and width as shown.
    void previewIsUpright() {
        const QString path = pics->filePath(QStringLiteral("turned.jpg"));
        QVERIFY(test_support::WriteFile(path, TurnedJpeg()));
        frmImageViewer* w = browser();
        w->PreviewSelectedImage(path, image_preview::CaptionRule::Head);
        settle(w);
        QCOMPARE(w->picImagePreviewOriginal, QSize(40, 80));
        QVERIFY(w->picImagePreviewing->toolTip().startsWith(QStringLiteral("Height/Width: 80x40")));
    }

    void sizeTextInTheTooltip_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("1023 bytes") << 1023 << "Height/Width: 10x20   Size: 1023 bytes";
        QTest::newRow("1 kb") << 1024 << "Height/Width: 10x20   Size: 1 kb";
    }
    void sizeTextInTheTooltip() {
        QFETCH(int, length);
        const QString path = pics->filePath(QStringLiteral("sized.png"));
        QVERIFY(SavePngOfLength(path, length));
        frmImageViewer* w = browser();
        w->PreviewSelectedImage(path, image_preview::CaptionRule::Tail);
        settle(w);
        QTEST(w->picImagePreviewing->toolTip(), "tooltip");
    }

    void scrollingMovesTheCanvas() {
        frmImageViewer* w = browser();
        w->picImageBrowserInnenFrame->resize(114, 300); // two columns, two rows
        buildGrid(w, mixedFolder());
        w->scrImageViewer->setValue(40);
        QCOMPARE(w->picImageBrowserInnenFrame->TopTwips(), -400);
        // A press 450 twips from the canvas's visible top is 850 twips into the grid: row 2.
        QTest::mouseClick(w->picImageBrowserInnenFrame, Qt::LeftButton, {}, QPoint(7, 30));
        QCOMPARE(w->filOpenImage->currentRow(), 2);
    }

    // ---- entry points

    void mainWindowOpensItAsAChild() {
        mdiMain& m = MainWindow();
        m.timloadConstructions->setEnabled(false);
        m.show();
        m.picRight_MouseUp(1, 0, 3.0, 60.0); // the window strip's cell 3
        frmImageViewer* w = Forms<frmImageViewer>::holder().ifLoaded();
        QVERIFY(w);
        auto* sub = qobject_cast<QMdiSubWindow*>(w->OuterWindow());
        QVERIFY(sub);
        QCOMPARE(sub->mdiArea(), m.mdiArea);
        QVERIFY(sub->isVisible());
        QCOMPARE(w->WindowWidth(), 7500);
        m.mnuViewImageBrowsingWindow->trigger();
        QCOMPARE(Forms<frmImageViewer>::holder().ifLoaded(), w);
        // Closing unloads it; the next opening loads it anew.
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!imagebrowser::ImageBrowserLoaded());
        m.mnuViewImageBrowsingWindow->trigger();
        QVERIFY(imagebrowser::ImageBrowserLoaded());
    }

    // Quitting, or the frame's close box, while code of the browser still runs: the browser and its frame
    // disappear and the browser is no longer loaded at once, but the window lives until that code has
    // returned; then it goes, and its frame with it.
    void unloadWhileItsCodeRunsWaitsForIt_data() {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("exit sequence") << false;
        QTest::newRow("frame's close box") << true;
    }
    void unloadWhileItsCodeRunsWaitsForIt() {
        QFETCH(bool, byCloseBox);
        mdiMain& m = MainWindow();
        m.timloadConstructions->setEnabled(false);
        m.show();
        const qsizetype framesBefore = m.mdiArea->subWindowList().size();
        imagebrowser::ShowImageBrowser();
        frmImageViewer* w = Forms<frmImageViewer>::holder().ifLoaded();
        QVERIFY(w);
        const QPointer<frmImageViewer> alive(w);
        const QPointer<QMdiSubWindow> frame(qobject_cast<QMdiSubWindow*>(w->OuterWindow()));
        QVERIFY(frame);
        {
            FormBusy running(w);
            if (byCloseBox)
                frame->close();
            else
                imagebrowser::UnloadImageBrowser();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(alive);
            QVERIFY(running.unloaded());
            QVERIFY(!imagebrowser::ImageBrowserLoaded());
            QVERIFY(frame);
            QVERIFY(!frame->isVisible());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QVERIFY(!frame);
        QCOMPARE(m.mdiArea->subWindowList().size(), framesBefore);
        imagebrowser::ShowImageBrowser(); // the next opening loads it anew, in a frame of its own
        frmImageViewer* again = Forms<frmImageViewer>::holder().ifLoaded();
        QVERIFY(again);
        QVERIFY(again->OuterWindow()->isVisible());
    }

    void showImageOpensOneWindowEach() {
        frmImageViewer* w = browser();
        const QString dir = mixedFolder();
        buildGrid(w, dir);
        w->filOpenImage->setCurrentRow(2);
        w->cmdShowImage_Click();
        w->filOpenImage->setCurrentRow(3);
        w->cmdShowImage_Click();
        QTRY_VERIFY(!w->ShowImagePending());
        QStringList shown;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<frmImageSinglePreview*>(top)) shown << s->lblImagePathName->text();
        shown.sort();
        QCOMPARE(shown, (QStringList{dir + "/red.png", dir + "/tall.jpg"}));
    }

    // Names are used and shown exactly: beside a red namesake, Show Image of the green picture shows it,
    // named as it is in the single-image window's label and tooltip; the folder's path label and a
    // thumbnail's tooltip show names that look like markup as they are.
    void namesShownExactly_data() {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QString>("name");     // the green picture
        QTest::addColumn<QString>("namesake"); // the red one
        QTest::newRow("a blank at the end") << "pics"
                                            << "p.png "
                                            << "p.png";
        QTest::newRow("a blank at the start") << "pics"
                                              << " p.png"
                                              << "p.png";
        QTest::newRow("markup") << "<i>pics"
                                << "<b>p.png"
                                << "p.png";
        QTest::newRow("entities") << "a&lt;b"
                                  << "a&amp;.png"
                                  << "a&.png";
    }
    void namesShownExactly() {
        QFETCH(QString, folderName);
        QFETCH(QString, name);
        QFETCH(QString, namesake);
        const QString root = pics->path() + u'/';
        const QString dir = root + folderName;
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(Save(Solid(20, 10, Qt::green), dir + u'/' + name, "PNG"));
        QVERIFY(Save(Solid(20, 10, Qt::red), dir + u'/' + namesake, "PNG"));
        frmImageViewer* w = browser();
        w->InitDirectoryTree(root);
        w->trwDirectories_NodeClick(w->trwDirectories->Node(dir + u'/'));
        QCOMPARE(w->lblImageBrowserPath->text(), dir);
        QCOMPARE(w->lblImageBrowserPath->textFormat(), Qt::PlainText);
        QTRY_VERIFY(w->GridComplete());
        QCOMPARE(w->lstFileNames.size(), 2);

        // A pointer over each of the two cells.
        for (const double x : {100.0, 900.0}) {
            w->picImageBrowserInnenFrame_MouseMove(0, 0, x, 100);
            QCOMPARE(shown_text::ToolTip(w->picImageBrowserInnenFrame->toolTip()),
                     dir + u'/' + w->lstFileNames[w->lstFileNamesIndex]);
        }
        QCOMPARE(QSet<QString>(w->lstFileNames.begin(), w->lstFileNames.end()), (QSet<QString>{name, namesake}));

        w->filOpenImage->setCurrentRow(int(w->lstFileNames.indexOf(name)));
        settle(w);
        w->cmdShowImage_Click();
        QTRY_VERIFY(!w->ShowImagePending());
        frmImageSinglePreview* s = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* single = qobject_cast<frmImageSinglePreview*>(top)) s = single;
        QVERIFY(s);
        const QString path = dir + u'/' + name;
        QCOMPARE(s->lblImagePathName->text(), path);
        QCOMPARE(s->lblImagePathName->textFormat(), Qt::PlainText);
        QCOMPARE(shown_text::ToolTip(s->lblImagePathName->toolTip()), path);
        QCOMPARE(s->picImage->Point(10, 5), QColor(Qt::green));
    }
};

QTEST_MAIN(tst_frmImageViewer)
#include "tst_frmImageViewer.moc"
