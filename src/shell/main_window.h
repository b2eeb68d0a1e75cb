#pragma once
// The main window: a multiple-document frame with the top bar, the left bar of drawn strips, the
// right-hand panel (open files, constructions, description) and the menu bar.
//
// Its members are spread over several source files by subject:
//   shell/mdiMain.cpp            construction of the controls, docking, load, activation, resize, left bar
//   shell/mdiMain_panel.cpp      right-hand panel: layout, title colours, sizing buttons, panel fonts
//   shell/mdiMain_strips.cpp     drawn strips: hover, press, flat repaint (mPublic::ResetToolbarButtons)
//   shell/mdiMain_menus.cpp      menu bar and the commands that open windows
//   shell/mdiMain_commands.cpp   window, Java and help strip commands
//   editor/mdiMain_documents.cpp open, drop, save, save as, save all, clipboard
//   editor/mdiMain_filestrip.cpp the file strip's commands, printing
//   editor/exit_sequence.cpp     quit and the close of the main window
//   editor/open_files_tree.cpp   the open-files tree
//   editor/view_options.cpp      the view-options strip
//   constructions/construction_trees.cpp   loading the construction trees
//   constructions/construction_tabs.cpp    drawn tab strips of the constructions and description panes
#include "platform/common_dialog.h"
#include "platform/tree_view.h"
#include "shell/window_arrangement.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <array>

class PictureBox;
class VbLabel;
class VbTimer;

class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    mdiMain();
    ~mdiMain() override;

    // ---- load, activation, size (mdiMain.cpp)
    void MDIForm_Load();
    void MDIForm_Activate();
    void MDIForm_Resize();
    void MDIForm_MouseMove(int button, int shift, double x, double y);
    void cbrTop_MouseMove(int button, int shift, double x, double y);
    void cbrLeft_MouseMove(int button, int shift, double x, double y);
    void cbrLeft_Resize();
    void cboFontStyle_GotFocus();
    void cboFontsize_GotFocus();
    void FocusRule();
    // The command line as the program received it (everything after the program name, joined).
    QString CommandLine;

    // Sizes of the frame in twips (outer, title and menu bar included), as the window arithmetic uses them.
    int WidthTwips() const;
    int HeightTwips() const;
    void setSizeTwips(int width, int height);
    // The free work area of the Window menu's commands: from the outer size, the bars and the panel while
    // it is shown (mdiMain_menus.cpp).
    window_arrangement::WorkArea FreeWorkArea(window_arrangement::Layout layout) const;

    // ---- right-hand panel (mdiMain_panel.cpp)
    void SetTitlebarColor(int16_t n);
    void picRightWindows_Resize();
    void cmdSizing_Click(int index);
    void cbrTop_Change();
    // The panel's width in twips, kept on whole pixels as a control keeps it; setting it re-docks the panel
    // (and runs its layout when its size changes).
    int PanelWidthTwips() const { return panelWidthTwips_; }
    void setPanelWidthTwips(double twips);
    bool PanelVisible() const;
    void setPanelVisible(bool on);
    // Focus, click and pointer handlers of the panel's titles and trees (mdiMain_panel.cpp).
    void trwOpenFiles_GotFocus();
    void trwOpenFiles_LostFocus();
    void trwOpenFiles_MouseMove(int button, int shift, double x, double y);
    void trwConstructions_GotFocus();
    void trwConstructions_LostFocus();
    void trwConstructions_MouseMove(int button, int shift, double x, double y);
    void trwSelfBuildedConstructions_GotFocus();
    void trwSelfBuildedConstructions_LostFocus();
    void trwSelfBuildedConstructions_MouseMove(int button, int shift, double x, double y);
    void lblWindowTitelOpenFiles_Click();
    void lblWindowTitelOpenFiles_MouseMove(int button, int shift, double x, double y);
    void lblWindowTitelConstructionWindow_Click();
    void lblWindowTitelConstructionWindow_MouseMove(int button, int shift, double x, double y);
    void lblWindowTitelTagDescription_Click();
    void lblWindowTitelTagDescription_MouseMove(int button, int shift, double x, double y);
    void cmdTagDescriptionLarge_GotFocus();
    void lblTagDescription_Click();

    // ---- drawn strips (mdiMain_strips.cpp)
    void picRight_MouseMove(int button, int shift, double x, double y);
    void picLeft_MouseMove(int button, int shift, double x, double y);
    void picJava_MouseMove(int button, int shift, double x, double y);
    void picBottom_MouseMove(int button, int shift, double x, double y);
    void picButtons_MouseMove(int button, int shift, double x, double y);
    void picHtmlTextOptions_MouseMove(int button, int shift, double x, double y);
    void picRight_MouseDown(int button, int shift, double x, double y);
    void picLeft_MouseDown(int button, int shift, double x, double y);
    void picJava_MouseDown(int button, int shift, double x, double y);
    void picBottom_MouseDown(int button, int shift, double x, double y);
    void picButtons_MouseDown(int button, int shift, double x, double y);
    void picHtmlTextOptions_MouseDown(int button, int shift, double x, double y);
    void picRight_LostFocus();
    void picLeft_LostFocus();
    void picJava_LostFocus();
    void picBottom_LostFocus();
    void picButtons_LostFocus();
    void picHtmlTextOptions_LostFocus();

    // ---- strip commands (release handlers)
    void picRight_MouseUp(int button, int shift, double x, double y);           // mdiMain_commands.cpp
    void picJava_MouseUp(int button, int shift, double x, double y);            // mdiMain_commands.cpp
    void picBottom_MouseUp(int button, int shift, double x, double y);          // mdiMain_commands.cpp
    void mnuOptionsPreferences_Click();                                         // mdiMain_commands.cpp
    void mnuInfoHelpManual_Click();                                             // mdiMain_commands.cpp
    void mnuFileShowPreview_Click();                                            // mdiMain_commands.cpp
    void mnuJavaCompile_Click();                                                // mdiMain_commands.cpp
    void mnuJavaAppletViewer_Click();                                           // mdiMain_commands.cpp
    void picLeft_MouseUp(int button, int shift, double x, double y);            // editor/mdiMain_filestrip.cpp
    void picHtmlTextOptions_MouseUp(int button, int shift, double x, double y); // editor/view_options.cpp
    void picButtons_MouseUp(int button, int shift, double x, double y);         // mdiMain_commands.cpp
    void picColor_Click();                                                      // mdiMain_commands.cpp
    void picColor_MouseMove(int button, int shift, double x, double y);         // mdiMain_commands.cpp
    void picFontColor_DropDown();                                               // mdiMain_commands.cpp

    // ---- documents (editor/mdiMain_documents.cpp; print: mdiMain_filestrip.cpp; quit: exit_sequence.cpp)
    void OpenFileInNewEditor(const QString& path);
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileSaveAll_Click();
    void mnuFilePrint_Click();
    void mnuFileQuit_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditClearClipboard_Click();
    void mnuEditSelectAll_Click();
    void MDIForm_OLEDragDrop(const QStringList& files);
    // Close request of the main window; false keeps it open.
    bool MDIForm_QueryUnload(int unloadMode);

    // ---- menus (mdiMain_menus.cpp)
    void CreateMenus();
    void mnuFileNewFile_Click();
    void mnuViewSelfConstructionsWindow_Click();
    void mnuFileExportSelfBuilded_Click();
    void mnuEditSearch_Click();
    void mnuViewMemoPad_Click();
    void mnuViewConstructionsWindow_Click();
    void mnuViewQuickBar_Click();
    void mnuViewQuickBarEditor_Click();
    void mnuViewImageBrowsingWindow_Click();
    void mnuInfoAbout_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHoricontally_Click();
    void mnuWindowTileVertitally_Click();
    void mnuWindowCloseAll_Click();
    void mnuWindowMinimized_Click();
    void mnuWindowNormalSize_Click();
    void mnuWindowMaximized_Click();
    void mnuWindowAllMinimized_Click();
    // Assistants (mdiMain_tools.cpp)
    void mnuAssistantsInsertHyperlink_Click();
    void mnuAssistantsInsertImage_Click();
    void mnuAssistantsInsertHorRule_Click();
    void mnuAssistantsInsertList_Click();
    void mnuAssistantsInsertTable_Click();
    void mnuAssistantsInsertMetaTag_Click();
    void mnuAssitantsSpecialCharacters_Click();
    void mnuAssistantsInsertFrameset_Click();
    void mnuAssistantsColorSelection_Click();

    // ---- constructions panes (constructions/construction_trees.cpp, construction_tabs.cpp)
    void timloadConstructions_Timer();
    void DrawConstructionsTabs(int16_t tab);
    void DrawDescriptionTabs(int16_t tab);
    void picConstructionsTab_MouseDown(int button, int shift, double x, double y);
    void picConstructionsTab_GotFocus();
    void picConstructionsTab_Resize();
    void picTagDescription_MouseDown(int button, int shift, double x, double y);
    void picTagDescription_Resize();
    void picTagDescription_GotFocus();
    void picTagDescription_LostFocus();
    // Shows the selected construction's help text (tab 1) or source (tab 2) of tree 0 (standard) or
    // 1 (self-built) in lblTagDescription (constructions/construction_description.cpp).
    void ShowConstructionDescription(int16_t tab, int16_t tree);
    // Clicks, key releases and mouse-ups of the two construction trees, and the "large" button
    // (constructions/construction_description.cpp).
    void trwConstructions_Click();
    void trwConstructions_KeyUp(int keyCode, int shift);
    void trwConstructions_MouseUp(int button, int shift, double x, double y);
    void trwSelfBuildedConstructions_Click();
    void trwSelfBuildedConstructions_KeyUp(int keyCode, int shift);
    void trwSelfBuildedConstructions_MouseUp(int button, int shift, double x, double y);
    void cmdTagDescriptionLarge_Click();

    // ---- open-files tree (editor/open_files_tree.cpp)
    void trwOpenFiles_Click();
    void trwOpenFiles_DblClick();

    // ---- controls
    QMdiArea* mdiArea = nullptr; // the free area that holds the child windows

    PictureBox* cbrTop = nullptr; // the top bar
    QComboBox* cboFontStyle = nullptr;
    QComboBox* cboFontsize = nullptr;
    QComboBox* picFontColor = nullptr;
    PictureBox* picColor = nullptr;
    PictureBox* picHtmlTextOptions = nullptr;
    PictureBox* picButtons = nullptr;
    PictureBox* picResizeButtons = nullptr;
    std::array<QPushButton*, 3> cmdSizing{};
    PictureBox* picLeftArrow = nullptr;

    PictureBox* cbrLeft = nullptr; // the left bar
    PictureBox* picLeft = nullptr;
    PictureBox* picJava = nullptr;
    PictureBox* picRight = nullptr;
    PictureBox* picBottom = nullptr;

    PictureBox* picRightWindows = nullptr; // the right-hand panel
    VbLabel* lblWindowTitelOpenFiles = nullptr;
    TreeView* trwOpenFiles = nullptr;
    VbLabel* lblWindowTitelConstructionWindow = nullptr;
    PictureBox* picConstructionsTab = nullptr;
    TreeView* trwConstructions = nullptr;
    TreeView* trwSelfBuildedConstructions = nullptr;
    VbLabel* lblWindowTitelTagDescription = nullptr;
    QPushButton* cmdTagDescriptionLarge = nullptr;
    PictureBox* picTagDescription = nullptr;
    VbLabel* lblTagDescription = nullptr;

    ImageList ImageList1;
    CommonDialog cdgFileOpen;
    CommonDialog cdgFileSave;
    CommonDialog cdgPrint;
    CommonDialog cdgColorWindow;
    CommonDialog cdgInsertImage;
    VbTimer* timloadConstructions = nullptr;

    // ---- menu bar (mdiMain_menus.cpp); entries whose windows do not exist yet stay nullptr
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNewFile = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFileSaveAll = nullptr;
    QAction* mnuFileShowPreview = nullptr;
    QAction* mnuFilePrint = nullptr;
    QMenu* mnuFileExport = nullptr;
    QAction* mnuFileExportSelfBuilded = nullptr;
    QAction* mnuFileQuit = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditCut = nullptr;
    QAction* mnuEditCopy = nullptr;
    QAction* mnuEditPaste = nullptr;
    QAction* mnuEditSelectAll = nullptr;
    QAction* mnuEditClearClipboard = nullptr;
    QAction* mnuEditSearch = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewConstructionsWindow = nullptr;
    QAction* mnuViewSelfConstructionsWindow = nullptr;
    QAction* mnuViewImageBrowsingWindow = nullptr;
    QAction* mnuViewMemoPad = nullptr;
    QAction* mnuViewQuickBar = nullptr;
    QAction* mnuViewQuickBarEditor = nullptr;
    QMenu* mnuAssistants = nullptr;
    QAction* mnuAssistantsInsertHyperlink = nullptr;
    QAction* mnuAssistantsInsertImage = nullptr;
    QAction* mnuAssistantsInsertHorRule = nullptr;
    QAction* mnuAssistantsInsertList = nullptr;
    QAction* mnuAssistantsInsertTable = nullptr;
    QAction* mnuAssistantsInsertMetaTag = nullptr;
    QAction* mnuAssitantsSpecialCharacters = nullptr;
    QAction* mnuAssistantsInsertFrameset = nullptr;
    QAction* mnuAssistantsColorSelection = nullptr;
    QMenu* mnuJava = nullptr;
    QAction* mnuJavaCompile = nullptr;
    QAction* mnuJavaAppletViewer = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuOptionsPreferences = nullptr;
    QMenu* mnuWindow = nullptr;
    QAction* mnuWindowCascade = nullptr;
    QAction* mnuWindowTileHoricontally = nullptr;
    QAction* mnuWindowTileVertitally = nullptr;
    QAction* mnuWindowCloseAll = nullptr;
    QAction* mnuWindowMinimized = nullptr;
    QAction* mnuWindowNormalSize = nullptr;
    QAction* mnuWindowMaximized = nullptr;
    QAction* mnuWindowAllMinimized = nullptr;
    QMenu* mnuInfo = nullptr;
    QAction* mnuInfoHelpManual = nullptr;
    QAction* mnuInfoAbout = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void buildControls();
    void dock();      // places the bars, the panel and the free area
    void wirePanel(); // mdiMain_panel.cpp
    int panelWidthTwips_ = 4215;
    bool panelVisible_ = true;
};

// Sets the font sizes of the right-hand panel from record 1 of preferences.dat (mdiMain_panel.cpp).
void ApplyPanelFontSize();

// The one main window (loaded on first use, as the splash's hand-over does).
mdiMain& MainWindow();
bool MainWindowLoaded();
void UnloadMainWindow(); // tests
