/*
 * Lists the quickbar's favourites by header and deletes the selected one from the quickbar file by
 * its key. Form_Load sets the list font from the preferences and then calls FillQuickbarList,
 * which reads the entries into Entries and the list in the same order, so list row i always maps
 * to Entries[i]. A delete then refills both and selects a row near the deleted one.
 * ShowQuickbarEditor shows the dialog modally and unloads it afterwards.
 */
#include "constructions/frmQuickbarEditor.h"

#include "constructions/construction_record.h"
#include "constructions/construction_store.h"
#include "constructions/constructions_windows.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "shell/preferences.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr auto tw = &units::TwipsRect;

} // namespace

frmQuickbarEditor::frmQuickbarEditor()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Quickbar Editor Window"));
    setFixedSize(units::TwipsToPixels(10170), units::TwipsToPixels(4065));
    setModal(true);
    cmdClose = new QPushButton(QStringLiteral("Close ..."), this);
    cmdClose->setGeometry(tw(8850, 90, 1215, 345));
    cmdClose->setDefault(true);
    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(tw(75, 0, 8640, 3975));
    lstQuickBarEntries = new QListWidget(Frame1);
    lstQuickBarEntries->setGeometry(tw(135, 210, 8385, 3180));
    cmdDeleteThisEntry = new QPushButton(QStringLiteral("Delete this Entry"), Frame1);
    cmdDeleteThisEntry->setGeometry(tw(6360, 3495, 2130, 345));
    // With auto-default off, focusing this button does not take the default from Close, so Enter
    // still closes the editor.
    cmdDeleteThisEntry->setAutoDefault(false);
    setTabOrder(cmdClose, lstQuickBarEntries);
    setTabOrder(lstQuickBarEntries, cmdDeleteThisEntry);
    connect(cmdClose, &QPushButton::clicked, this, &frmQuickbarEditor::cmdClose_Click);
    connect(cmdDeleteThisEntry, &QPushButton::clicked, this, &frmQuickbarEditor::cmdDeleteThisEntry_Click);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmQuickbarEditor::Form_Load() {
    preferences::ReadPreferences();
    QFont f = lstQuickBarEntries->font();
    f.setPointSize(preferences::ListFontSize());
    lstQuickBarEntries->setFont(f);
    FillQuickbarList();
}

void frmQuickbarEditor::FillQuickbarList() {
    lstQuickBarEntries->clear();
    Entries.clear();
    // The editor's opening leaves an empty quickbar file behind where there was none.
    const QString path = constructions::QuickbarFilePath();
    // A file that cannot be created is passed over silently; the read below still runs.
    if (!QFileInfo::exists(path)) {
        QFile created(path);
        if (created.open(QIODevice::WriteOnly)) created.close();
    }
    Entries = constructions::ReadQuickbarEntries();
    for (const constructions::QuickbarEntry& e : Entries)
        lstQuickBarEntries->addItem(e.Header);
}

void frmQuickbarEditor::cmdDeleteThisEntry_Click() {
    FormBusy busy(this);
    cmdDeleteThisEntry->setEnabled(false);
    // The selected entry: the row that the list's keyboard focus marks when Tab enters it is not chosen.
    const QList<QListWidgetItem*> selected = lstQuickBarEntries->selectedItems();
    const int position = selected.isEmpty() ? -1 : lstQuickBarEntries->row(selected.constFirst());

    // An empty quickbar file leaves nothing to delete: the list is emptied to match it.
    if (constructions::QuickbarRecordCount() == 0) {
        lstQuickBarEntries->clear();
        Entries.clear();
        return; // stays disabled until the editor is opened again
    }
    // With no selection, or a row beyond Entries, nothing is deleted but the list is still
    // refilled.
    if (position >= 0 && position < Entries.size()) {
        QString error;
        if (!constructions::DeleteQuickbarKey(Entries.at(position).Key, &error)) {
            MsgBox(QStringLiteral("The quickbar entry could not be deleted.\n%1").arg(error), vb::vbExclamation,
                   QStringLiteral("Quickbar Editor Window"));
            // The message box lets events run; if the editor was unloaded meanwhile, nothing
            // further touches its controls.
            if (busy.unloaded()) return;
        }
    }
    // Pending events may close the editor, hence the check right after.
    vb::DoEvents();
    if (busy.unloaded()) return;

    FillQuickbarList();
    const int count = lstQuickBarEntries->count();
    // The selection stays at the deleted row's position: deleting row 4 of five rows (0 to 4)
    // leaves four, and row min(4, 3) = 3, the new last, is chosen.
    if (count > 0 && position >= 0)
        lstQuickBarEntries->setCurrentRow(std::min(position, count - 1));
    else
        lstQuickBarEntries->setCurrentRow(-1);
    // Only this path re-enables the button; every early return leaves it disabled.
    cmdDeleteThisEntry->setEnabled(true);
}

void frmQuickbarEditor::cmdClose_Click() {
    done(QDialog::Rejected);
}

void frmQuickbarEditor::reject() {
    cmdClose_Click();
}

namespace constructions {

void ShowQuickbarEditor() {
    ShowModalAndUnload<frmQuickbarEditor>(nullptr);
}

} // namespace constructions
