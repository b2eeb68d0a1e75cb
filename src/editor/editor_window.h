#pragma once
// The editor window: one open document (txthtml) with the line-number column (rtfLineNumber) to its left,
// living in an MDI child window of the main window.
#include <QString>
#include <QWidget>

class QMdiSubWindow;
class QPushButton;
class RichTextBox;

// Why a window is asked to close (the close origin the close handling may look at).
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4 };
// Window states.
enum WindowStateCode { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

class frmHTMLChild : public QWidget {
    Q_OBJECT
public:
    explicit frmHTMLChild(QWidget* parent = nullptr);
    ~frmHTMLChild() override;

    QString Tag; // the slot number as text (" 7")
    QString Caption() const;
    void setCaption(const QString& caption);

    RichTextBox* txthtml = nullptr;
    RichTextBox* rtfLineNumber = nullptr;
    QPushButton* cmdDummy = nullptr;

    // The MDI child window that frames this editor.
    QMdiSubWindow* subWindow() const { return sub_; }
    void setSubWindow(QMdiSubWindow* sub) { sub_ = sub; }

    // The frame's place and size in twips, relative to the main window's free area.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    // The inner (client) size in pixels.
    int ScaleWidth() const;
    int ScaleHeight() const;
    int WindowState() const;
    void setWindowState(int state);

    // Asks the window to close: its close handling runs (and may keep it open). True when it closed.
    bool Unload(int unloadMode = vbFormCode);

    // Handlers
    void Form_Load();
    void Form_GotFocus();
    void Form_Resize();
    // cancel = 1 keeps the window open.
    void Form_QueryUnload(int& cancel, int unloadMode);

private:
    QMdiSubWindow* sub_ = nullptr;
};

// Creates the editor window of a free slot: Tag set to the slot number before anything else, added to the
// main window's free area and shown, kept in EditorWindowSlots[slot]. Does not touch the slot's flags.
frmHTMLChild* CreateEditorWindow(int16_t slot);
