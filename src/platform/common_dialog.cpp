#include "platform/common_dialog.h"

#include "platform/msgbox.h"
#include "platform/qt_dialogs.h"
#include "platform/units.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QQueue>

namespace {
bool g_scripted = false;
QQueue<dialog_seam::Answer> g_answers;
QList<dialog_seam::Asked> g_asked;

bool scripted(dialog_seam::Kind kind, CommonDialog& d, dialog_seam::Answer& out) {
    g_asked.append({kind, d.DialogTitle, d.Filter, d.FileName, d.Flags});
    out = g_answers.isEmpty() ? dialog_seam::Answer{} : g_answers.dequeue();
    return out.accepted;
}

void setFile(CommonDialog& d, const QString& path) {
    d.FileName = path;
    d.FileTitle = QFileInfo(path).fileName();
}

// The patterns of one filter entry ("*.htm;*.html"). "*.*" means every file on Windows; here it would
// leave out names without a dot.
QStringList patternsOf(const QString& entry) {
    QStringList patterns = entry.split(u';', Qt::SkipEmptyParts);
    for (QString& p : patterns)
        if (p.trimmed() == QLatin1String("*.*")) p = QStringLiteral("*");
    return patterns;
}

// The entry (1-based) the save dialog opens with: FilterIndex's, unless the proposed name does not fit
// it and another entry does. Qt's dialog gives the proposed name the extension of its selected entry,
// so Test.java under "*.html" would be proposed as Test.html.
int saveFilterIndex(const CommonDialog& d) {
    const QString name = QFileInfo(d.FileName).fileName();
    const QStringList parts = d.Filter.split(u'|');
    const auto fits = [&](int index) {
        const int at = 2 * (index - 1) + 1;
        return at < parts.size() && QDir::match(patternsOf(parts[at]), name);
    };
    if (name.isEmpty() || fits(d.FilterIndex)) return d.FilterIndex;
    for (int i = 1; 2 * i <= parts.size(); ++i)
        if (fits(i)) return i;
    return d.FilterIndex;
}

// The open and save dialogs. The save dialog asks its own replace question: Qt's is rich text, where a name
// that looks like markup can read as another file's; this one is plain text, naming exactly the file that
// Yes replaces.
class FileDialog : public QFileDialog {
public:
    // Opens at `start`: a folder, or a file in its folder, whose name is proposed.
    FileDialog(QWidget* parent, const QString& title, const QString& start, const QString& filter, AcceptMode mode,
               bool askReplace)
        : QFileDialog(parent, title, folderOf(start), filter), askReplace_(askReplace) {
        setOption(QFileDialog::DontUseNativeDialog);
        qt_dialogs::ListByNameAndStatus(this); // before its event loop hands it the folder's listing
        setAcceptMode(mode);
        if (mode == AcceptSave) {
            setFileMode(QFileDialog::AnyFile);
            setOption(QFileDialog::DontConfirmOverwrite);
        } else {
            setFileMode(QFileDialog::ExistingFile);
        }
        const QFileInfo info(start);
        if (!start.isEmpty() && !info.isDir()) selectFile(info.fileName());
    }

    void accept() override {
        const QStringList files = selectedFiles();
        if (askReplace_ && files.size() == 1) {
            const QFileInfo info(files.first());
            if (info.exists() && !info.isDir() &&
                MsgBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                       vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2, windowTitle()) != vb::vbYes)
                return;
        }
        QFileDialog::accept();
    }

private:
    static QString folderOf(const QString& start) {
        const QFileInfo info(start);
        return start.isEmpty() || info.isDir() ? start : info.path();
    }

    bool askReplace_;
};

QString startPath(const CommonDialog& d) {
    if (!d.FileName.isEmpty() && !d.InitDir.isEmpty() && QFileInfo(d.FileName).isRelative())
        return d.InitDir + u'/' + d.FileName;
    if (!d.FileName.isEmpty()) return d.FileName;
    return d.InitDir;
}

// The file chosen in a real open or save dialog that opens on the filter entry `filterIndex` (1-based),
// or empty.
QString chooseFile(const CommonDialog& d, QWidget* parent, QFileDialog::AcceptMode mode, int filterIndex,
                   bool askReplace) {
    const QString filter = CommonDialog::QtFilter(d.Filter);
    FileDialog dlg(parent, d.DialogTitle, startPath(d), filter, mode, askReplace);
    const QString entry = filter.split(QStringLiteral(";;")).value(filterIndex - 1);
    if (!entry.isEmpty()) dlg.selectNameFilter(entry);
    if (dlg.exec() != QDialog::Accepted) return QString();
    return dlg.selectedFiles().value(0);
}
} // namespace

QString CommonDialog::QtFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        out << QStringLiteral("%1 (%2)").arg(parts[i], patternsOf(parts[i + 1]).join(u' '));
    }
    return out.join(QStringLiteral(";;"));
}

bool CommonDialog::ShowOpen(QWidget* parent) {
    dialog_seam::Answer a;
    if (g_scripted) {
        if (!scripted(dialog_seam::Kind::Open, *this, a)) return false;
        setFile(*this, a.fileName);
        return true;
    }
    const QString path = chooseFile(*this, parent, QFileDialog::AcceptOpen, FilterIndex, false);
    if (path.isEmpty()) return false;
    setFile(*this, path);
    return true;
}

bool CommonDialog::ShowSave(QWidget* parent) {
    dialog_seam::Answer a;
    if (g_scripted) {
        if (!scripted(dialog_seam::Kind::Save, *this, a)) return false;
        setFile(*this, a.fileName);
        return true;
    }
    const QString path = chooseFile(*this, parent, QFileDialog::AcceptSave, saveFilterIndex(*this),
                                    !(Flags & cdl::OFNNoOverwritePrompt));
    if (path.isEmpty()) return false;
    setFile(*this, path);
    return true;
}

bool CommonDialog::ShowColor(QWidget* parent) {
    dialog_seam::Answer a;
    if (g_scripted) {
        if (!scripted(dialog_seam::Kind::Color, *this, a)) return false;
        Color = a.color;
        return true;
    }
    const QColor c = QColorDialog::getColor(units::FromRgbLong(Color), parent, DialogTitle);
    if (!c.isValid()) return false;
    Color = units::ToRgbLong(c);
    return true;
}

bool CommonDialog::ShowPrinter(QWidget* parent) {
    QPrinter& printer = ThePrinter();
    dialog_seam::Answer a;
    if (g_scripted) {
        if (!scripted(dialog_seam::Kind::Printer, *this, a)) return false;
        Copies = a.copies;
        Flags = (Flags & ~(cdl::PDSelection | cdl::PDPageNums)) | a.printFlags;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(a.pdfOutput);
        printer.setCopyCount(1);
        return true;
    }
    QPrintDialog dlg(&printer, parent);
    if (!DialogTitle.isEmpty()) dlg.setWindowTitle(DialogTitle);
    QAbstractPrintDialog::PrintDialogOptions opts = dlg.options();
    opts.setFlag(QAbstractPrintDialog::PrintSelection, !(Flags & cdl::PDNoSelection));
    opts.setFlag(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setOptions(opts);
    printer.setPrintRange(StartRange(Flags));
    if (dlg.exec() != QDialog::Accepted) return false;
    Copies = qMax(1, printer.copyCount());
    printer.setCopyCount(1); // each copy is its own job
    Flags &= ~(cdl::PDSelection | cdl::PDPageNums);
    if (printer.printRange() == QPrinter::Selection)
        Flags |= cdl::PDSelection;
    else if (printer.printRange() == QPrinter::PageRange || printer.printRange() == QPrinter::CurrentPage)
        Flags |= cdl::PDPageNums;
    return true;
}

QPrinter::PrintRange CommonDialog::StartRange(int flags) {
    return (flags & cdl::PDSelection) && !(flags & cdl::PDNoSelection) ? QPrinter::Selection : QPrinter::AllPages;
}

QPrinter& ThePrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

namespace dialog_seam {
void BeginScript() {
    g_scripted = true;
    g_answers.clear();
    g_asked.clear();
}
void EndScript() {
    g_scripted = false;
    g_answers.clear();
}
bool IsScripted() {
    return g_scripted;
}
void Queue(const Answer& a) {
    g_answers.enqueue(a);
}
QList<Asked>& History() {
    return g_asked;
}
} // namespace dialog_seam
