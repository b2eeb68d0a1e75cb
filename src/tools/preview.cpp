// Preview of the active document and the help manual. Configured programs are started with an
// argument list; documents go to the program associated with their type, which the lookup names.
#include "editor/document_commands.h"
#include "editor/document_files.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/rich_text_box.h"
#include "platform/shell_exec.h"
#include "shell/frmPreferences.h"
#include "shell/mpublic.h"
#include "shell/preferences.h"
#include "tools/preview_programs.h"
#include "tools/tools.h"

#include <QFileInfo>
#include <QIODevice>
#include <QPointer>

namespace {

const QString kTempCopyName = QStringLiteral("0001.html");

bool On(int16_t setting) {
    return setting == vbTrue;
}

// The document's text without the blanks at its ends and one line end, in its own encoding.
QByteArray TrimmedBytes(frmHTMLChild* w) {
    return EncodeDocument(TrimBlanks(w->txthtml->Text()) + u'\n', w->txthtml->Format);
}

// The trimmed text and one line end, written whole or not at all (the document's own encoding, agreed
// with the user when it cannot hold the text, and its own line end). False when it was not written
// (reported).
bool SaveTrimmedText(frmHTMLChild* w, const QString& path) {
    if (!document_files::AgreeOnEncoding(w->txthtml)) return false;
    const QByteArray bytes = TrimmedBytes(w);
    QString error;
    const auto write = [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); };
    if (atomic_file::ReplaceDocument(path, write, &error)) return true;
    document_files::ReportWriteFailure(path, error);
    return false;
}

// The save before the preview: a document with a file is saved as the text box holds it, nothing
// added; one without gets a file chosen in the save dialog, which receives its trimmed text and one
// line end. False when the preview must stop (the question or the save dialog cancelled, or the save
// failed and was reported).
bool SaveBeforePreview(frmHTMLChild* w, int16_t slot) {
    const int answer = MsgBox(QStringLiteral("Do you want to save this file before previewing?"), vb::vbYesNoCancel,
                              QStringLiteral("Question"));
    if (answer == vb::vbCancel) return false;
    if (answer != vb::vbYes) return true;
    return document_commands::SaveDocument(w, slot, document_files::SaveTextBox, SaveTrimmedText);
}

// The bytes of the copy: the trimmed text and one line end in the encoding the page declares, where
// a character that encoding lacks is a character reference, so that the page shows what was typed.
QByteArray TemporaryCopyBytes(frmHTMLChild* w) {
    document_files::TakeDeclaredEncoding(w->txthtml);
    const DocumentFormat& format = w->txthtml->Format;
    return EncodeDocument(WithCharacterReferences(TrimBlanks(w->txthtml->Text()) + u'\n', format), format);
}

// The copy of a document without a file: its text without the blanks at its ends and one line end,
// made fresh (never through a link, never over a file of someone else). "" when it could not be
// written (reported).
QString WriteTemporaryCopy(frmHTMLChild* w) {
    QString folder = On(Prefs.UseStandardTempPath) ? QString() : TrimBlanks(Prefs.OtherTempPath);
    if (folder.isEmpty()) folder = folders::PrivateTempFolder();
    const QString target = folder.isEmpty() ? QString() : folders::Join(folder, kTempCopyName);
    QString error = QStringLiteral("There is no folder for temporary data.");
    const QByteArray bytes = TemporaryCopyBytes(w);
    if (!target.isEmpty() && atomic_file::CreateFresh(target, bytes, &error)) return target;
    MsgBox(QStringLiteral("The temporary copy \"%1\" for the preview could not be written:\n%2")
               .arg(target.isEmpty() ? kTempCopyName : target, error),
           vb::vbExclamation, QStringLiteral("Preview"));
    return QString();
}

void LaunchPreview(const QString& target) {
    using preview_programs::Configured;
    // Programs get the absolute path: a relative name such as "-rf.html" would read as an option.
    const QString absolute = QFileInfo(target).absoluteFilePath();
    if (On(Prefs.UseFileBinding) && preview_programs::BindingApplies(target, TrimBlanks(Prefs.FileBindingExtension))) {
        const Configured p = preview_programs::Resolve(TrimBlanks(Prefs.FileBindingApplication), absolute);
        if (p.isSelf) return;
        if (p.program.isEmpty()) {
            MsgBox(QStringLiteral("File Binding does not exist or path is wrong!\nPlease try again!"),
                   vb::vbOKOnly | vb::vbInformation, QStringLiteral("File Binding Alert"));
            return;
        }
        shell_exec::Start(p.program, p.arguments);
        return;
    }
    if (On(Prefs.UseOtherPreviewer)) {
        const Configured p = preview_programs::Resolve(TrimBlanks(Prefs.OtherPreviewerPath), absolute);
        if (!p.isSelf && !p.program.isEmpty()) shell_exec::Start(p.program, p.arguments);
        return;
    }
    // A program that is found but cannot be started is as good as none: the user is told either way.
    if (!TrimBlanks(mPublic::FindAssociatedExecutable(absolute)).isEmpty() && shell_exec::OpenWithAssociation(absolute))
        return;
    if (MsgBox(QStringLiteral("Could not find any preview application!\nDo You want to open the preferences window?"),
               vb::vbYesNo, QStringLiteral("Information")) == vb::vbYes)
        ShowPreferences(nullptr);
}

} // namespace

namespace tools {

void ShowPreview() {
    if (!AnyEditorOpen()) return;
    preferences::ReadPreferences(); // the settings as last stored; on failure the memory copy stays
    const int16_t slot = ActiveEditorIndex;
    QPointer<frmHTMLChild> w = ActiveEditor();
    if (!w) return;
    if (EditorSlotFlags[2][slot] == 1 && !SaveBeforePreview(w, slot)) return;
    if (!w) return; // closed while a dialog was open
    // The document's own file, named exactly as its caption names it.
    QString target = w->Caption();
    if (IsUnsavedCaption(target)) {
        target = WriteTemporaryCopy(w);
        if (target.isEmpty()) return;
    }
    LaunchPreview(target);
}

void OpenHelpManual() {
    const QString help = folders::Join(folders::ProgramFolder(), QStringLiteral("help/index.htm"));
    if (!TrimBlanks(mPublic::FindAssociatedExecutable(help)).isEmpty() && shell_exec::OpenWithAssociation(help)) return;
    MsgBox(QStringLiteral("Could not find any preview application!"), vb::vbOKOnly, QStringLiteral("Information"));
}

} // namespace tools
