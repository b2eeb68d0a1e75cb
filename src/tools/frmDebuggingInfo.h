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

    // A new compile of the document at path: a compiler still running for an earlier one is ended, the
    // grid emptied (one empty row), the output box says that the compiler runs, the caption names the
    // document. compiledPath is the path as the compiler is given it, which its messages repeat, and
    // workingFolder the folder it runs in, from which the relative paths in its messages are read.
    // Returns the run's number, which its report must carry.
    int BeginRun(const QString& path, const QString& compiledPath, const QString& workingFolder);
    // The compiler started for that run, ended by the next run or when the window closes.
    void WatchCompiler(int run, shell_exec::WatchId compiler);
    // The compiler of that run has ended: its output file is read and parsed into the grid, the whole
    // output goes to the text box. A report of an earlier run (a later compile began) is dropped.
    void CompilerEnded(int run, const shell_exec::Ended& ended);
    // The output text into the grid (one row per message) and the text box.
    void ShowCompilerOutput(const QString& output);

    // What the output box says while the compiler runs.
    static QString RunningText();
    // The most of the compiler's output file that is read, in characters (one byte each).
    static constexpr qint64 kOutputLimit = 2000000;

    // The outer size in twips (frame included), as the layout rules use it.
    int WidthTwips() const;
    int HeightTwips() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    friend frmDebuggingInfo* CompilerMessageWindow();
    void StopCompiler();
    QMdiSubWindow* sub_ = nullptr;
    int run_ = 0;
    int lastRun_ = 0;
    shell_exec::WatchId compiler_ = 0;
    QString path_;   // the document as the compiler was given it
    QString folder_; // the folder the compiler runs in
};

// The window, loaded (and its Form_Load run) when it is not loaded yet.
frmDebuggingInfo* CompilerMessageWindow();
// The window when it is loaded, else nullptr.
frmDebuggingInfo* CompilerMessageWindowIfLoaded();
