#pragma once
// The image browser: a drive list and the folder tree of that drive, under it a two-tab strip that
// switches between the preview of the selected picture and the file list of the shown folder; right
// of them the thumbnail canvas with its scroll bar, the buttons "Show Image" and "Actualize View", the
// shown folder's path, a status bar and the progress bar of the grid build.
#include "imagebrowser/background_reads.h"
#include "imagebrowser/folder_listing.h"
#include "imagebrowser/image_preview.h"
#include "imagebrowser/thumbnail_canvas.h"
#include "imagebrowser/thumbnail_grid.h"
#include "imagebrowser/thumbnail_loader.h"
#include "platform/tree_view.h"

#include <QFileInfoList>
#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>

class PictureBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMdiSubWindow;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QStatusBar;

class frmImageViewer : public QWidget {
    Q_OBJECT
public:
    frmImageViewer();
    ~frmImageViewer() override;

    void Form_Load();
    void Form_Resize();
    void picConstructionsTab_MouseDown(int button, int shift, double x, double y);
    void picImageBrowserAussenFrame_Resize();
    void DrawBrowserTabs(int16_t activeTab);

    // Folder tree.
    void drvImageDrive_Change();
    void InitDirectoryTree(const QString& root);
    void AddSubDirectoryNodes(const QString& path);
    void trwDirectories_Expand(TreeNode* node);
    void trwDirectories_NodeClick(TreeNode* node);

    // Thumbnail grid ("Actualize View").
    void cmdSetImagePath_Click();

    // Selection, preview and scrolling.
    void filOpenImage_Click();
    void picImageBrowserInnenFrame_MouseDown(int button, int shift, double x, double y);
    void picImageBrowserInnenFrame_MouseMove(int button, int shift, double x, double y);
    void scrImageViewer_Change();
    void PreviewSelectedImage(const QString& path, image_preview::CaptionRule rule);
    void MoveSelectionFrame(int column, int row);

    // "Show Image".
    void cmdShowImage_Click();

    // The file list's folder ("/" ended) and its files, in list order.
    QString FileListPath() const { return filePath_; }
    // Points the file list at a folder and reads it; false (the list keeps its folder) when the folder
    // cannot be read.
    bool SetFileListPath(const QString& folder);

    // The outer window, in twips: the child window frame in the main window; without the main window
    // (tests, benchmarks) this window itself, its title bar not counted.
    int WindowWidth() const;
    int WindowHeight() const;
    void SetWindowWidth(int twips);
    void SetWindowHeight(int twips);
    void SetWindowLeft(int twips);
    void SetWindowTop(int twips);
    int WindowLeft() const;
    int WindowTop() const;
    QWidget* OuterWindow() const;

    // Whether the grid's thumbnails are all in (tests, bench).
    bool GridComplete() const { return picturesOutstanding_ == 0; }
    // Whether the preview's picture, or a "Show Image" picture, is still being read (tests).
    bool PreviewPending() const { return previewPending_; }
    bool ShowImagePending() const { return showImagesPending_ > 0; }
    // The cells now in view have their pictures.
    bool VisibleCellsComplete() const;

    // Cell size of the last grid build, twips.
    int16_t ThumbnailWidth = 750;
    int16_t ThumbnailHeight = 750;
    // The names of the drawn files in cell order (entry k - 1 names cell k) and the entry the pointer
    // last rested on (-1: none).
    QStringList lstFileNames;
    int lstFileNamesIndex = -1;

    QComboBox* drvImageDrive = nullptr;
    TreeView* trwDirectories = nullptr;
    PictureBox* picConstructionsTab = nullptr;
    QFrame* picImagePreviewFrame = nullptr;
    PictureBox* picImagePreviewing = nullptr;
    QListWidget* filOpenImage = nullptr;
    QFrame* picImageBrowserAussenFrame = nullptr;
    ThumbnailCanvas* picImageBrowserInnenFrame = nullptr;
    QScrollBar* scrImageViewer = nullptr;
    QPushButton* cmdShowImage = nullptr;
    QPushButton* cmdSetImagePath = nullptr;
    QLabel* lblImageBrowserPath = nullptr;
    QStatusBar* stbBottom = nullptr;
    QProgressBar* pgbProgress = nullptr;
    PictureBox* picNoImage = nullptr;
    ImageList ImageList1;
    // The picture last loaded for the preview (its own size in pixels; empty when none).
    QSize picImagePreviewOriginal;

protected:
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void setBuildControlsEnabled(bool on);
    void thumbnailReady(quint64 run, int index, const QImage& image);
    void thumbnailsFinished(quint64 run);
    void updateProgress();
    void feedVisibleCells();
    QString fullPath(const QString& name) const;
    QImage placeholderPicture() const;
    struct PreviewRead {
        QSize own; // the picture's shown size; empty when it cannot be read
        image_preview::Fit fit;
        QImage picture;
    };
    // bytes: the selected file's size, taken once per selection for both drawings.
    void drawPreview(qint64 bytes, const QString& caption, double captionX, const PreviewRead* read);

    QPointer<QMdiSubWindow> sub_;
    bool statusBarGone_ = false;
    bool laidOut_ = false;
    QString filePath_;
    QFileInfoList fileInfos_;
    thumbnail_grid::Grid grid_;
    ThumbnailLoader loader_;
    quint64 run_ = 0;
    std::vector<int> cellOfJob_;
    int picturesOutstanding_ = 0;
    int cellsDone_ = 0;
    QString unreadableCaption_;
    quint64 previewRequest_ = 0;
    // The latest request, for the reads to tell whether they are still wanted.
    std::shared_ptr<std::atomic<quint64>> previewLatest_ = std::make_shared<std::atomic<quint64>>(0);
    bool previewPending_ = false;
    int showImagesPending_ = 0;
    BackgroundReads reads_{this};
};
