#pragma once
// The common open, save, colour and printer dialogs. A cancelled dialog returns false: nothing was chosen.
// Tests script the answers and read back what was asked.
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class QPrinter;
class QWidget;

// Printer-dialog flags the windows test after ShowPrinter.
namespace cdl {
constexpr int PDAllPages = 0x0;
constexpr int PDSelection = 0x1;
constexpr int PDPageNums = 0x2;
constexpr int PDNoSelection = 0x4;
constexpr int OFNOverwritePrompt = 0x2;
constexpr int OFNFileMustExist = 0x1000;
constexpr int OFNPathMustExist = 0x800;
// Ours: ShowSave asks no replace question (for a file that is appended to, not replaced).
constexpr int OFNNoOverwritePrompt = 0x40000000;
} // namespace cdl

class CommonDialog {
public:
    QString DialogTitle;
    // "Description|pattern;pattern|Description|pattern" as the windows give it.
    QString Filter;
    int FilterIndex = 1;
    QString FileName;  // full path after a successful ShowOpen/ShowSave
    QString FileTitle; // the name without its folder
    QString InitDir;
    int Flags = 0;
    int32_t Color = 0; // red in the low byte
    int Copies = 1;

    bool ShowOpen(QWidget* parent = nullptr);
    bool ShowSave(QWidget* parent = nullptr);
    bool ShowColor(QWidget* parent = nullptr);
    // On OK: Copies, and Flags carries PDSelection when the selection is to be printed or
    // PDPageNums for a page range; the shared printer (ThePrinter) is set up for the job.
    bool ShowPrinter(QWidget* parent = nullptr);

    // "Desc|*.htm;*.html|All|*.*" -> the file dialog's form.
    static QString QtFilter(const QString& filter);
};

// The one printer of the program.
QPrinter& ThePrinter();

namespace dialog_seam {

enum class Kind { Open, Save, Color, Printer };

struct Asked {
    Kind kind;
    QString title;
    QString filter;
    QString fileName; // FileName when the dialog was shown
    int flags = 0;
};

struct Answer {
    bool accepted = false;
    QString fileName;
    int32_t color = 0;
    int copies = 1;
    int printFlags = 0;     // PDSelection / PDPageNums
    QString pdfOutput;      // printer jobs go to this PDF file
};

// While scripted no dialog is shown: each call is recorded and takes the next queued answer;
// an empty queue answers Cancel.
void BeginScript();
void EndScript();
bool IsScripted();
void Queue(const Answer& a);
inline void QueueCancel() { Queue(Answer{}); }
inline void QueueFile(const QString& path) {
    Answer a;
    a.accepted = true;
    a.fileName = path;
    Queue(a);
}
QList<Asked>& History();

} // namespace dialog_seam
