#pragma once
// The compiler-message window: the parsed compiler messages in a grid of four columns (tab 1) or the
// compiler's whole output as text (tab 2), switched with a drawn two-tab strip. A child window of the
// main window, docked over the bottom of its free area by the compile command.
#include "platform/shell_exec.h"

#include <QString>
#include <QWidget>

class PictureBox;
class QMdiSubWindow;
class QPlainTextEdit;
class QTableWidget;

class frmDebuggingInfo : public QWidget {
    Q_OBJECT
public:
    frmDebuggingInfo();

    PictureBox* picDebuggingInfoTab = nullptr;
    QTableWidget* flgDebuggingInfo = nullptr;
    QPlainTextEdit* txtDebuggingInfoOutput = nullptr;

    QMdiSubWindow* subWindow() const { return sub_; }

    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void picDebuggingInfoTab_MouseDown(int button, int shift, double x, double y);
    void FormatMessageGrid();
    void DrawTabStrip(int activeTab);

    // A new compile of the document at path: the grid and the output emptied (one empty row), the
    // caption naming the document. Returns the run's number, which its report must carry.
    int BeginRun(const QString& path);
    // The compiler of that run has ended: its output file is read and parsed into the grid, the whole
    // output goes to the text box. A report of an earlier run (a later compile began) is dropped.
    void CompilerEnded(int run, const shell_exec::Ended& ended);
    // The output text into the grid (one row per message) and the text box.
    void ShowCompilerOutput(const QString& output);

    // The outer size in twips (frame included), as the layout rules use it.
    int WidthTwips() const;
    int HeightTwips() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend frmDebuggingInfo* CompilerMessageWindow();
    QMdiSubWindow* sub_ = nullptr;
    int run_ = 0;
    int lastRun_ = 0;
};

// The window, loaded (and its Form_Load run) when it is not loaded yet.
frmDebuggingInfo* CompilerMessageWindow();
// The window when it is loaded, else nullptr.
frmDebuggingInfo* CompilerMessageWindowIfLoaded();
