#pragma once
// The editor window: one open document (txthtml) with the line-number column (rtfLineNumber) to its left,
// living in an MDI child window of the main window.
#include "platform/document_text.h"

#include <QString>
#include <QTextCursor>
#include <QWidget>
#include <memory>

class QMdiSubWindow;
class QPushButton;
class RichTextBox;
namespace tag_colouring {
class RegionTracker;
}

// Why a window is asked to close (the close origin the close handling may look at).
enum UnloadMode { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3, vbFormMDIForm = 4 };
// Window states.
enum WindowStateCode { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

// The caption of a document that has no file yet.
inline const QString kUnsavedCaption = QStringLiteral("<unsaved>");
// True when the caption, blanks removed at both ends, is "<unsaved>": the document has no file. Any
// other caption is the document's path exactly, blanks at its ends included (on Linux they are part of
// the file's name), and every read or write of the document's file uses it so.
bool IsUnsavedCaption(const QString& caption);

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
    void setSubWindow(QMdiSubWindow* sub);
    // Brings the window to the front of the main window's child windows and makes it the active one.
    void BringToTop();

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

    // The slot this window belongs to: the number at the start of its Tag when it is 1 to 100, else 0.
    int16_t Slot() const;

    // Puts a whole new text into the document (a file just read, a template) without marking it changed;
    // the format is the one the writers use for it later.
    void SetDocumentText(const QString& text, const DocumentFormat& format = NewDocumentFormat(),
                         const QList<OtherLineEnd>& otherLineEnds = {});

    // The line-number column for the text's first visible line on, `count` numbers; rebuilt (and laid
    // out again) only when that line differs from the one the column was last built for.
    void LineNumberUpkeep(int count);
    // Places the column at the window's left edge with its rows level with the text's rows, as wide as
    // designed or, when the largest number it shows needs more, wider; the text's lines then start
    // right of it.
    void LayOutLineNumberColumn();
    // "n:" and a line feed for n = first + 1 .. first + count.
    static QString LineNumberText(int first, int count);

    // The region lines of the document, kept current as it changes.
    tag_colouring::RegionTracker& TagRegions() { return *regions_; }

    // Handlers
    void Form_Load();
    void Form_GotFocus();
    void Form_Resize();
    void Form_MouseMove(int button, int shift, double x, double y);
    // cancel = 1 keeps the window open.
    void Form_QueryUnload(int& cancel, int unloadMode);
    void txthtml_GotFocus();
    void txthtml_KeyDown(int& keyCode, int shift);
    void txthtml_KeyPress(int& keyAscii);
    void txthtml_KeyUp(int keyCode, int shift);
    void txthtml_MouseDown(int button, int shift, double x, double y);
    void txthtml_MouseMove(int button, int shift, double x, double y);
    void txthtml_MouseUp(int button, int shift, double x, double y);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The column's text made the numbers first + 1 .. first + count, changing only what differs.
    void ShowLineNumbers(int first, int count);
    void takeActiveSlotIfWholeTagIsNumber();
    void markChanged();
    void colourLeftLine(int keyCode, int shift);
    bool saveBeforeClose();
    QMdiSubWindow* sub_ = nullptr;
    std::unique_ptr<tag_colouring::RegionTracker> regions_;
    QTextCursor endOfText_; // stays at the end of the text: any edit of the text moves it
    bool settingText_ = false;
    bool layingOutColumn_ = false;
    int closeMode_ = vbFormControlMenu;
};

// Creates the editor window of a free slot: Tag set to the slot number before anything else, added to the
// main window's free area and shown, kept in EditorWindowSlots[slot]. Does not touch the slot's flags.
frmHTMLChild* CreateEditorWindow(int16_t slot);
