// The menu bar and the commands of the Window menu.
#include "assistants/assistants.h"
#include "constructions/builder_windows.h"
#include "constructions/constructions_windows.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor/frmNewEditorWindow.h"
#include "platform/exact_text.h"
#include "platform/picture_box.h"
#include "platform/rich_text_box.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "shell/main_window.h"
#include "shell/window_arrangement.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QShortcut>

namespace {

using window_arrangement::Layout;
using window_arrangement::Placement;

// The dynamic property that marks the entries of the View menu's window list.
constexpr const char* kWindowListEntry = "gwWindowListEntry";

using vb::DoEvents;

// Adds a top-level menu at the end of the bar and names it, so the menu can be found later by its
// object name; the caption's ampersand marks its Alt mnemonic.
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Appends one action to the menu, names it, and routes its trigger to the given member function of
// m; the caller's key decides the shortcut, and an empty sequence such as {} leaves the entry with
// none.
QAction* AddEntry(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key, mdiMain* m,
                  void (mdiMain::*handler)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    // An empty key is skipped instead of set, so any shortcut the action already has is not
    // replaced by an empty one.
    if (!key.isEmpty()) a->setShortcut(key);
    // m is the connection's context object, so once the main window is destroyed the lambda is no
    // longer called and never dereferences a dead m.
    QObject::connect(a, &QAction::triggered, m, [m, handler] { (m->*handler)(); });
    return a;
}

// The separator is an action too, and naming it lets it be found by object name like the entries
// around it.
void AddSeparator(QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

// The MDI child's own system menu names Ctrl+W and Ctrl+F4 for its close. Ctrl+W belongs to the Java
// menu's applet viewer, so it is taken off every child window of the free area from the moment the
// window is first shown. Ctrl+F4 stays on the menu's entry, but only while the menu is open: out of it
// the entry never closed the window under X11, and it would compete with the main window's own Ctrl+F4,
// which closes the active child.
class CtrlWKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    // Runs for the events of the free area's viewport, which the MDI child windows are children
    // of; ChildPolished comes once a child has been set up, so its system menu can already be
    // edited here.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::ChildPolished)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(e)->child())) FreeCtrlW(sub);
        // The event is handed on, not consumed, so the viewport still sees every child event it
        // did before.
        return QObject::eventFilter(watched, e);
    }

private:
    // Walks every action of the child's system menu. For one bound to {Ctrl+W, Ctrl+F4}, Ctrl+W is
    // dropped, leaving {Ctrl+F4}, and the widget-only context limits that key to the open menu.
    static void FreeCtrlW(QMdiSubWindow* sub) {
        // A child without a system menu has no keys to take off, so it is left as it is.
        if (!sub->systemMenu()) return;
        const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
        for (QAction* a : sub->systemMenu()->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            // removeAll returns how many copies went, so the list is only written back when Ctrl+W
            // was really there.
            if (keys.removeAll(ctrlW) > 0) a->setShortcuts(keys);
            // Any action still holding a key is set to the widget-only context, whether or not it
            // ever had Ctrl+W.
            if (!keys.isEmpty()) a->setShortcutContext(Qt::WidgetShortcut);
        }
    }
};

// The window list below the View menu's own entries: every open child window of the free area by its
// caption, the active one marked; choosing one activates it.
void RefreshWindowList(mdiMain* m) {
    // Each time it runs, the list is built anew under the View menu's fixed entries.
    QMenu* view = m->mnuView;
    // Every entry of the previous list, its separator included, carries the marker property and is
    // removed first; without this, each opening of the menu would add another copy of the list.
    for (QAction* a : view->actions())
        if (a->property(kWindowListEntry).toBool()) {
            view->removeAction(a);
            // Deletion waits for the event loop, so an action still being handled when the menu
            // opens is not freed under it.
            a->deleteLater();
        }
    // Creation order keeps each window's number the same between openings, whichever window is
    // active.
    const QList<QMdiSubWindow*> windows = m->mdiArea->subWindowList(QMdiArea::CreationOrder);
    // With no child windows nothing is added, not even the separator.
    if (windows.isEmpty()) return;
    QAction* separator = view->addSeparator();
    separator->setProperty(kWindowListEntry, true);
    QMdiSubWindow* active = m->mdiArea->activeSubWindow();
    int number = 0;
    for (QMdiSubWindow* sub : windows) {
        ++number;
        const QString caption = exact_text::Caption(exact_text::TitleOf(sub));
        // Only the first nine get a keyboard mnemonic, e.g. "&3 index.html"; the tenth shows as
        // "10 index.html" with no accelerator.
        const QString text = number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                         : QStringLiteral("%1 %2").arg(number).arg(caption);
        QAction* a = view->addAction(text);
        a->setProperty(kWindowListEntry, true);
        a->setCheckable(true);
        a->setChecked(sub == active);
        // A guarded pointer, so choosing the entry of a window closed after the menu was built
        // does nothing.
        QPointer<QMdiSubWindow> target = sub;
        QObject::connect(a, &QAction::triggered, m, [m, target] {
            if (!target) return;
            // A minimized window is shown normally first, so activating it makes it visible.
            if (target->isMinimized()) target->showNormal();
            m->mdiArea->setActiveSubWindow(target);
        });
    }
}

// Restores the window, gives it its place and size, then lays its text out in the arranged form.
void PlaceEditor(frmHTMLChild* w, const Placement& p) {
    w->setWindowState(vbNormal);
    w->setLeft(p.left);
    w->setTop(p.top);
    w->setHeight(p.height);
    w->setWidth(p.width);
    // Each DoEvents lets queued events run, which may close this window; the guarded pointer is
    // checked after each one before the text box is touched again.
    QPointer<frmHTMLChild> alive = w;
    // The text box is moved to x 53 and y -1, and its height is set to ScaleHeight()+2. With
    // ScaleHeight 400 it becomes 402.
    w->txthtml->move(53, w->txthtml->y());
    DoEvents();
    if (!alive) return;
    w->txthtml->move(w->txthtml->x(), -1);
    DoEvents();
    if (!alive) return;
    w->txthtml->resize(w->txthtml->width(), std::max(0, w->ScaleHeight() + 2));
    DoEvents();
    if (!alive) return;
    // The width is ScaleWidth()-52, e.g. 600 gives 548; std::max keeps both sizes at zero or more,
    // so a window with ScaleWidth 30 gets width 0, not -22.
    w->txthtml->resize(std::max(0, w->ScaleWidth() - 52), w->txthtml->height());
    DoEvents();
}

// Sets every open editor to the given layout: count, free area, places computed for that count,
// then the editors taken in slot order are matched to those places by index.
void ArrangeEditors(mdiMain* m, Layout layout) {
    const int n = CountOpenEditors();
    // With no editor open nothing is computed or moved.
    if (n == 0) return;
    DoEvents();
    // The free area is read between DoEvents calls, so pending resizes of the bars and panel are
    // applied before their sizes are measured.
    const window_arrangement::WorkArea area = m->FreeWorkArea(layout);
    DoEvents();
    const QList<Placement> places = window_arrangement::Placements(layout, n, area);
    // The editor list is taken after the events ran, so its length can differ from n; the loop
    // below stops at the shorter of the two lists.
    const QList<QPointer<frmHTMLChild>> editors = OpenEditorsInSlotOrder();
    // A window closed while events ran is passed over; the others keep their computed places.
    for (int i = 0; i < editors.size() && i < places.size(); ++i)
        if (editors[i]) PlaceEditor(editors[i], places[i]);
}

} // namespace

// Builds the free area for a layout from the main window's size in twips, the top bar's height,
// the left bar's width and the right panel's width, each converted from pixels to twips.
window_arrangement::WorkArea mdiMain::FreeWorkArea(Layout layout) const {
    // The right panel only takes room while it is visible; hidden, its width counts as 0.
    const double panel = PanelVisible() ? units::PixelsToTwips(picRightWindows->width()) : 0;
    return window_arrangement::FreeWorkArea(layout, HeightTwips(), WidthTwips(), units::PixelsToTwips(cbrTop->height()),
                                            units::PixelsToTwips(cbrLeft->width()), panel);
}

// Builds the whole menu bar; the order of the calls is the order of the menus and their entries on
// screen, and each entry is also kept in its member.
void mdiMain::CreateMenus() {
    QMenuBar* bar = menuBar();
    // Turns portable key text such as "Ctrl+N" into a key sequence for the entries below.
    const auto key = [](const char* k) { return QKeySequence(QString::fromLatin1(k)); };

    mnuFile = AddMenu(bar, "mnuFile", QStringLiteral("&File"));
    mnuFileNewFile = AddEntry(mnuFile, "mnuFileNewFile", QStringLiteral("&New File"), key("Ctrl+N"), this,
                              &mdiMain::mnuFileNewFile_Click);
    mnuFileOpen = AddEntry(mnuFile, "mnuFileOpen", QStringLiteral("&Open ..."), {}, this, &mdiMain::mnuFileOpen_Click);
    AddSeparator(mnuFile, "mnuFileTrennlinie1");
    mnuFileSave =
        AddEntry(mnuFile, "mnuFileSave", QStringLiteral("&Save"), key("Ctrl+S"), this, &mdiMain::mnuFileSave_Click);
    mnuFileSaveAs =
        AddEntry(mnuFile, "mnuFileSaveAs", QStringLiteral("Save  &As ..."), {}, this, &mdiMain::mnuFileSaveAs_Click);
    mnuFileSaveAll =
        AddEntry(mnuFile, "mnuFileSaveAll", QStringLiteral("Save Al&l ..."), {}, this, &mdiMain::mnuFileSaveAll_Click);
    AddSeparator(mnuFile, "mnuFileTrennlinie2");
    mnuFileShowPreview = AddEntry(mnuFile, "mnuFileShowPreview", QStringLiteral("Show &Preview"), key("Ctrl+F2"), this,
                                  &mdiMain::mnuFileShowPreview_Click);
    AddSeparator(mnuFile, "mnuFileTrennlinie3");
    mnuFilePrint = AddEntry(mnuFile, "mnuFilePrint", QStringLiteral("P&rint ..."), key("Ctrl+P"), this,
                            &mdiMain::mnuFilePrint_Click);
    AddSeparator(mnuFile, "mnuFileTrennlinie4");
    // The Export submenu is built directly, not through AddMenu, because it hangs under File
    // rather than on the bar.
    mnuFileExport = mnuFile->addMenu(QStringLiteral("&Export ..."));
    mnuFileExport->setObjectName(QStringLiteral("mnuFileExport"));
    // The submenu's own action gets the same name as the menu, so it can be found by that name
    // either way.
    mnuFileExport->menuAction()->setObjectName(QStringLiteral("mnuFileExport"));
    mnuFileExportSelfBuilded = AddEntry(mnuFileExport, "mnuFileExportSelfBuilded",
                                        QStringLiteral("Export Self &Builded Construction Data ..."), {}, this,
                                        &mdiMain::mnuFileExportSelfBuilded_Click);
    AddSeparator(mnuFile, "mnuFileTrennlinie5");
    mnuFileQuit = AddEntry(mnuFile, "mnuFileQuit", QStringLiteral("&Quit"), {}, this, &mdiMain::mnuFileQuit_Click);

    mnuEdit = AddMenu(bar, "mnuEdit", QStringLiteral("&Edit"));
    mnuEditCut =
        AddEntry(mnuEdit, "mnuEditCut", QStringLiteral("Cu&t"), key("Ctrl+X"), this, &mdiMain::mnuEditCut_Click);
    mnuEditCopy =
        AddEntry(mnuEdit, "mnuEditCopy", QStringLiteral("&Copy"), key("Ctrl+C"), this, &mdiMain::mnuEditCopy_Click);
    mnuEditPaste =
        AddEntry(mnuEdit, "mnuEditPaste", QStringLiteral("&Paste"), key("Ctrl+V"), this, &mdiMain::mnuEditPaste_Click);
    AddSeparator(mnuEdit, "mnuEditTrennlinie2");
    mnuEditSelectAll = AddEntry(mnuEdit, "mnuEditSelectAll", QStringLiteral("Select &All"), key("Ctrl+A"), this,
                                &mdiMain::mnuEditSelectAll_Click);
    AddSeparator(mnuEdit, "mnuEditTrennlinie3");
    mnuEditClearClipboard = AddEntry(mnuEdit, "mnuEditClearClipboard", QStringLiteral("Clear Clip&board"), {}, this,
                                     &mdiMain::mnuEditClearClipboard_Click);
    AddSeparator(mnuEdit, "mnuEditTrennlinie4");
    mnuEditSearch = AddEntry(mnuEdit, "mnuEditSearch", QStringLiteral("Search ..."), key("F3"), this,
                             &mdiMain::mnuEditSearch_Click);

    mnuView = AddMenu(bar, "mnuView", QStringLiteral("&View"));
    mnuViewConstructionsWindow =
        AddEntry(mnuView, "mnuViewConstructionsWindow", QStringLiteral("&Constructions Window"), key("F5"), this,
                 &mdiMain::mnuViewConstructionsWindow_Click);
    mnuViewSelfConstructionsWindow =
        AddEntry(mnuView, "mnuViewSelfConstructionsWindow", QStringLiteral("&Self Building Constructions Window"),
                 key("F6"), this, &mdiMain::mnuViewSelfConstructionsWindow_Click);
    mnuViewImageBrowsingWindow =
        AddEntry(mnuView, "mnuViewImageBrowsingWindow", QStringLiteral("&Image Browser Window"), key("F7"), this,
                 &mdiMain::mnuViewImageBrowsingWindow_Click);
    AddSeparator(mnuView, "mnuViewTrennlinie1");
    mnuViewMemoPad = AddEntry(mnuView, "mnuViewMemoPad", QStringLiteral("Memo &Pad"), key("F8"), this,
                              &mdiMain::mnuViewMemoPad_Click);
    AddSeparator(mnuView, "mnuViewTrennlinie2");
    mnuViewQuickBar = AddEntry(mnuView, "mnuViewQuickBar", QStringLiteral("&Quickbar"), key("Ctrl+Q"), this,
                               &mdiMain::mnuViewQuickBar_Click);
    mnuViewQuickBarEditor = AddEntry(mnuView, "mnuViewQuickBarEditor", QStringLiteral("Quickbar &Editor"),
                                     key("Ctrl+E"), this, &mdiMain::mnuViewQuickBarEditor_Click);
    // The window list is rebuilt just before View opens, so it always shows the child windows and
    // the active one of that moment.
    connect(mnuView, &QMenu::aboutToShow, this, [this] { RefreshWindowList(this); });

    mnuAssistants = AddMenu(bar, "mnuAssistants", QStringLiteral("&Assistants"));
    mnuAssistantsInsertHyperlink = AddEntry(mnuAssistants, "mnuAssistantsInsertHyperlink", QStringLiteral("Hyperl&ink"),
                                            key("Ctrl+I"), this, &mdiMain::mnuAssistantsInsertHyperlink_Click);
    mnuAssistantsInsertImage = AddEntry(mnuAssistants, "mnuAssistantsInsertImage", QStringLiteral("Ima&ge"),
                                        key("Ctrl+G"), this, &mdiMain::mnuAssistantsInsertImage_Click);
    mnuAssistantsInsertHorRule =
        AddEntry(mnuAssistants, "mnuAssistantsInsertHorRule", QStringLiteral("&Horizontal Rule"), key("Ctrl+H"), this,
                 &mdiMain::mnuAssistantsInsertHorRule_Click);
    mnuAssistantsInsertList = AddEntry(mnuAssistants, "mnuAssistantsInsertList", QStringLiteral("&List"), key("Ctrl+L"),
                                       this, &mdiMain::mnuAssistantsInsertList_Click);
    mnuAssistantsInsertTable = AddEntry(mnuAssistants, "mnuAssistantsInsertTable", QStringLiteral("Ta&ble"),
                                        key("Ctrl+B"), this, &mdiMain::mnuAssistantsInsertTable_Click);
    mnuAssistantsInsertFrameset = AddEntry(mnuAssistants, "mnuAssistantsInsertFrameset", QStringLiteral("&Frameset"),
                                           key("Ctrl+F"), this, &mdiMain::mnuAssistantsInsertFrameset_Click);
    mnuAssistantsInsertMetaTag = AddEntry(mnuAssistants, "mnuAssistantsInsertMetaTag", QStringLiteral("&Meta Tags"),
                                          key("Ctrl+M"), this, &mdiMain::mnuAssistantsInsertMetaTag_Click);
    AddSeparator(mnuAssistants, "mnuAssistantsTrennlinie1");
    mnuAssistantsColorSelection =
        AddEntry(mnuAssistants, "mnuAssistantsColorSelection", QStringLiteral("C&olor Selection Window"), key("F11"),
                 this, &mdiMain::mnuAssistantsColorSelection_Click);
    AddSeparator(mnuAssistants, "mnuAssistantsTrennlinie2");
    mnuAssitantsSpecialCharacters =
        AddEntry(mnuAssistants, "mnuAssitantsSpecialCharacters", QStringLiteral("Special &Characters"), key("F9"), this,
                 &mdiMain::mnuAssitantsSpecialCharacters_Click);
    mnuJava = AddMenu(bar, "mnuJava", QStringLiteral("&Java"));
    mnuJavaCompile = AddEntry(mnuJava, "mnuJavaCompile", QStringLiteral("&Compile"), key("Ctrl+O"), this,
                              &mdiMain::mnuJavaCompile_Click);
    // This is the Ctrl+W that CtrlWKeeper takes off the child windows' system menus, so the key
    // reaches the applet viewer.
    mnuJavaAppletViewer = AddEntry(mnuJava, "mnuJavaAppletViewer", QStringLiteral("&Applet Viewer"), key("Ctrl+W"),
                                   this, &mdiMain::mnuJavaAppletViewer_Click);

    mnuOptions = AddMenu(bar, "mnuOptions", QStringLiteral("&Options"));
    mnuOptionsPreferences = AddEntry(mnuOptions, "mnuOptionsPreferences", QStringLiteral("&Properties"), key("F4"),
                                     this, &mdiMain::mnuOptionsPreferences_Click);

    mnuWindow = AddMenu(bar, "mnuWindow", QStringLiteral("&Window"));
    mnuWindowCascade =
        AddEntry(mnuWindow, "mnuWindowCascade", QStringLiteral("&Arrange"), {}, this, &mdiMain::mnuWindowCascade_Click);
    mnuWindowTileHoricontally = AddEntry(mnuWindow, "mnuWindowTileHoricontally", QStringLiteral("Tile &Horicontally"),
                                         {}, this, &mdiMain::mnuWindowTileHoricontally_Click);
    mnuWindowTileVertitally = AddEntry(mnuWindow, "mnuWindowTileVertitally", QStringLiteral("Tile &Vertitally"), {},
                                       this, &mdiMain::mnuWindowTileVertitally_Click);
    AddSeparator(mnuWindow, "mnuWindowTrennlinie1");
    mnuWindowCloseAll = AddEntry(mnuWindow, "mnuWindowCloseAll", QStringLiteral("Close &All"), {}, this,
                                 &mdiMain::mnuWindowCloseAll_Click);
    AddSeparator(mnuWindow, "mnuWindowTrennlinie2");
    mnuWindowMinimized = AddEntry(mnuWindow, "mnuWindowMinimized", QStringLiteral("M&inimized"), {}, this,
                                  &mdiMain::mnuWindowMinimized_Click);
    mnuWindowNormalSize = AddEntry(mnuWindow, "mnuWindowNormalSize", QStringLiteral("&Normal Size"), {}, this,
                                   &mdiMain::mnuWindowNormalSize_Click);
    mnuWindowMaximized = AddEntry(mnuWindow, "mnuWindowMaximized", QStringLiteral("M&aximized"), {}, this,
                                  &mdiMain::mnuWindowMaximized_Click);
    AddSeparator(mnuWindow, "mnuWindowTrennlinie3");
    mnuWindowAllMinimized = AddEntry(mnuWindow, "mnuWindowAllMinimized", QStringLiteral("A&ll Minimized"), {}, this,
                                     &mdiMain::mnuWindowAllMinimized_Click);

    mnuInfo = AddMenu(bar, "mnuInfo", QStringLiteral("&Info"));
    mnuInfoHelpManual = AddEntry(mnuInfo, "mnuInfoHelpManual", QStringLiteral("Hel&p Manual"), key("F1"), this,
                                 &mdiMain::mnuInfoHelpManual_Click);
    AddSeparator(mnuInfo, "mnuInfoTrennlinie1");
    mnuInfoAbout = AddEntry(mnuInfo, "mnuInfoAbout", QStringLiteral("&About glyphweaver ..."), key("F12"), this,
                            &mdiMain::mnuInfoAbout_Click);

    // The filter is a child of the free area, so it lives as long as the area and is deleted with
    // it.
    mdiArea->viewport()->installEventFilter(new CtrlWKeeper(mdiArea));
    // Ctrl+F4 closes the active child window of the free area through its own close, as its close box
    // does: an editor asks its save question. The system menu only shows the key while it is open.
    auto* closeChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4), this);
    // With no active child window the key does nothing.
    connect(closeChild, &QShortcut::activated, this, [this] {
        if (QMdiSubWindow* sub = mdiArea->activeSubWindow()) sub->close();
    });
}

void mdiMain::mnuViewSelfConstructionsWindow_Click() {
    constructions::ShowSelfConstructionBuilder();
}

void mdiMain::mnuFileExportSelfBuilded_Click() {
    constructions::ShowExportWindow();
}

void mdiMain::mnuFileNewFile_Click() {
    ShowNewEditorWindow();
}

void mdiMain::mnuViewConstructionsWindow_Click() {
    constructions::ShowConstructionsBrowser();
}

void mdiMain::mnuViewQuickBar_Click() {
    constructions::ShowQuickBar();
}

void mdiMain::mnuViewQuickBarEditor_Click() {
    constructions::ShowQuickbarEditor();
}

// ---- Assistants menu

void mdiMain::mnuAssistantsInsertFrameset_Click() {
    // With no editor open the command is silently ignored and no frameset window opens.
    if (AnyEditorOpen()) assistants::ShowInsertFrame();
}

void mdiMain::mnuAssistantsColorSelection_Click() {
    // Opens the colour window only while some editor is open; otherwise nothing happens.
    if (AnyEditorOpen()) assistants::ShowColorWindow();
}

// ---- Window menu

void mdiMain::mnuWindowCascade_Click() {
    // The Arrange entry lays the editors out in the Arrange layout, not in Qt's own cascade of the
    // free area.
    ArrangeEditors(this, Layout::Arrange);
}

void mdiMain::mnuWindowTileHoricontally_Click() {
    ArrangeEditors(this, Layout::TileHorizontally);
}

void mdiMain::mnuWindowTileVertitally_Click() {
    ArrangeEditors(this, Layout::TileVertically);
}

void mdiMain::mnuWindowCloseAll_Click() {
    // The windows open now, each offered its own close once: a question may let other code run (another
    // walk, a document opened or closed), and neither a window kept open nor one opened meanwhile, even
    // in a freed slot, may take the place of those still to come.
    for (const QPointer<frmHTMLChild>& w : OpenEditorsInSlotOrder())
        if (EditorStillOpen(w)) w->Unload(vbFormCode);
}

// Minimizes the main window itself, not its child windows.
void mdiMain::mnuWindowMinimized_Click() {
    showMinimized();
}

void mdiMain::mnuWindowNormalSize_Click() {
    // Leaves the maximized state first, so the size set below takes effect on a normal window.
    if (isMaximized()) showNormal();
    // Height and width are set in two calls, each keeping the other dimension as it is, so the
    // window ends at 15360 by 11130 twips.
    setSizeTwips(WidthTwips(), 11130);
    setSizeTwips(15360, HeightTwips());
}

void mdiMain::mnuWindowMaximized_Click() {
    showMaximized();
}

// Minimizes each editor given by OpenEditorsInSlotOrder; a pointer left null by a closed window is
// skipped.
void mdiMain::mnuWindowAllMinimized_Click() {
    for (const QPointer<frmHTMLChild>& w : OpenEditorsInSlotOrder())
        if (w) w->setWindowState(vbMinimized);
}
