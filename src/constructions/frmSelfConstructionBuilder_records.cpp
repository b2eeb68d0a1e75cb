// The builder's four operations on the data files: Generate, Overwrite, Delete and Add to Quick Bar.
// Each disables the operation buttons and the tree while it works and enables them again on every path;
// a file that cannot be read or written is reported with its name and the reason, and the text boxes keep
// their text.
#include "constructions/construction_record.h"
#include "constructions/construction_store.h"
#include "constructions/field_limit.h"
#include "constructions/frmSelfConstructionBuilder.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/vb_events.h"
#include "shell/preferences.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kMessageTitle = QStringLiteral("Self Construction Builder Message");

} // namespace

// Disables the operation buttons and the tree for its lifetime.
class BuilderOperation {
public:
    explicit BuilderOperation(frmSelfConstructionBuilder* w) : w_(w) { w_->setOperationsEnabled(false); }
    ~BuilderOperation() { w_->setOperationsEnabled(true); }
    BuilderOperation(const BuilderOperation&) = delete;
    BuilderOperation& operator=(const BuilderOperation&) = delete;

private:
    frmSelfConstructionBuilder* w_;
};

QString frmSelfConstructionBuilder::headerText() const {
    return TrimBlanks(constructions::ToStoredText(txtHeader->text()));
}
QString frmSelfConstructionBuilder::sourceText() const {
    return TrimBlanks(constructions::ToStoredText(txthtmlSource->toPlainText()));
}
QString frmSelfConstructionBuilder::captionText() const {
    return TrimBlanks(constructions::ToStoredText(txtTextCaption->text()));
}
QString frmSelfConstructionBuilder::descriptionText() const {
    return TrimBlanks(constructions::ToStoredText(txtDescription->toPlainText()));
}

bool frmSelfConstructionBuilder::fieldsStorable() {
    // The boxes refuse what does not fit while the user types; a text shown from a record with bare line
    // ends can still grow by their CR when it is stored, and is refused here rather than cut.
    const struct {
        QString name;
        QString text;
        int width;
    } fields[] = {{QStringLiteral("Header"), txtHeader->text(), 100},
                  {QStringLiteral("Source"), txthtmlSource->toPlainText(), 1500},
                  {QStringLiteral("Caption"), txtTextCaption->text(), 100},
                  {QStringLiteral("Help"), txtDescription->toPlainText(), 750}};
    for (const auto& f : fields) {
        const QString refusal = constructions::FieldLimit::Refusal(f.text, f.width);
        if (!refusal.isEmpty()) {
            MsgBox(QStringLiteral("%1: %2").arg(f.name, refusal), vb::vbOKOnly | vb::vbInformation, kMessageTitle);
            return false;
        }
    }
    return true;
}

void frmSelfConstructionBuilder::reportFailure(const QString& what, const QString& error) {
    MsgBox(QStringLiteral("%1\r\n%2").arg(what, error), vb::vbOKOnly | vb::vbExclamation, kMessageTitle);
}

void frmSelfConstructionBuilder::cmdSave_Click() {
    if (headerText().isEmpty()) {
        MsgBox(QStringLiteral("You must enter an entry header before you can generate an entry!"),
               vb::vbOKOnly | vb::vbInformation, kMessageTitle);
        txtHeader->setFocus();
        return;
    }
    if (!fieldsStorable()) return;
    QString parent = SelectedKey();
    if (parent.isEmpty()) {
        const TreeNode* root = trwConstructions->NodeAt(1);
        parent = root ? TrimBlanks(TreeView::NodeTag(root)) : QString::fromLatin1(constructions::kRootKey);
    }

    FormBusy busy(this);
    {
        BuilderOperation operation(this);
        // One record more and no reader would take the file: every self-built construction would vanish.
        if (constructions::SelfBuiltConstructionsFull()) {
            MsgBox(QStringLiteral("The self-built constructions could only contain %1 entries and you have reached "
                                  "the margin!\r\nPlease delete entries you do not need and try again.")
                       .arg(constructions::kMaxConstructionRecords),
                   vb::vbOKOnly | vb::vbInformation, kMessageTitle);
            return;
        }
        const constructions::NodeKeyResult key = constructions::NewNodeKey(parent);
        using Status = constructions::NodeKeyResult::Status;
        if (key.status == Status::Full || key.status == Status::TooLong) {
            MsgBox(QStringLiteral("The entry you have selected is full and could not take any more sub-entries!\r\n"
                                  "Please select another top-entry and try again."),
                   vb::vbOKOnly | vb::vbInformation, kMessageTitle);
            return;
        }
        if (key.status != Status::Ok) {
            reportFailure(QStringLiteral("The new construction could not be generated."), key.error);
            return;
        }

        ConRec = ConstructionRecord{headerText(), sourceText(), captionText(), descriptionText(), parent, key.key};
        QString error;
        qint64 number = 0;
        if (!constructions::AppendSelfBuiltConstruction(ConRec, &error, &number)) {
            reportFailure(QStringLiteral("The new construction could not be written."), error);
            return;
        }
        showBoxes(QString(), QString(), QString(), QString());

        preferences::ReadPreferences();
        const bool freeze = Prefs.LockTreeRedraw != 0;
        if (freeze) setUpdatesEnabled(false);
        showAppended(ConRec, number);
        if (busy.unloaded()) return;
        if (freeze) setUpdatesEnabled(true);
        vb::DoEvents();
        if (busy.unloaded()) return;

        bool ok = false;
        const int position = trwConstructions->Tag.trimmed().toInt(&ok);
        if (ok) reselect(position);
    }
    txtHeader->setFocus();
}

void frmSelfConstructionBuilder::cmdOverwriteSelection_Click() {
    // Without a selected node there is nothing to overwrite.
    const QString key = SelectedKey();
    if (key.isEmpty()) return;
    if (MsgBox(QStringLiteral("Do you want to overwrite the selected entry?"), vb::vbYesNo,
               QStringLiteral("Self Construction Builder Overwrite ReQuest")) != vb::vbYes)
        return;
    if (!fieldsStorable()) return;

    FormBusy busy(this);
    {
        BuilderOperation operation(this);
        constructions::ConstructionIndex index;
        const QString path = constructions::SelfBuiltFilePath();
        if (!index.load(path) && QFileInfo::exists(path)) {
            reportFailure(QStringLiteral("The construction could not be overwritten."), index.errorString());
            if (busy.unloaded()) return;
        } else if (const constructions::Construction* c = index.find(key)) {
            // The first record of the key is the construction shown, so it is the one written.
            ConRec = ConstructionRecord{headerText(),      sourceText(), captionText(),
                                        descriptionText(), c->ParentKey, c->NodeKey};
            QString error;
            if (!constructions::OverwriteSelfBuiltConstruction(c->RecordNumber, ConRec, &error)) {
                reportFailure(QStringLiteral("The construction could not be overwritten."), error);
                if (busy.unloaded()) return;
            }
        }

        preferences::ReadPreferences();
        const bool freeze = Prefs.LockTreeRedraw != 0;
        if (freeze) trwConstructions->setUpdatesEnabled(false);
        FillSelfConstructionsTree();
        if (busy.unloaded()) return;
        if (freeze) trwConstructions->setUpdatesEnabled(true);

        bool ok = false;
        const int position = trwConstructions->Tag.trimmed().toInt(&ok);
        if (ok) reselect(position);
    }
    txtHeader->setFocus();
}

void frmSelfConstructionBuilder::cmdDelete_Click() {
    // An empty key would begin every key: without a selected node nothing is deleted.
    const QString key = SelectedKey();
    if (key.isEmpty()) return;
    // The question names the construction as its row reads, so that what goes is never a surprise.
    QString question = QStringLiteral("Do you want to delete this entry an all of its sub entries?");
    const QString name = trwConstructions->SelectedItem()->text(0);
    if (!name.isEmpty()) question += QStringLiteral("\r\n\r\n") + name;
    if (MsgBox(question, vb::vbYesNo, QStringLiteral("Self Construction Builder Delete ReQuest")) != vb::vbYes) return;

    FormBusy busy(this);
    BuilderOperation operation(this);
    const QString path = constructions::SelfBuiltFilePath();
    constructions::ConstructionIndex index;
    QString error;
    bool written = true;
    if (!index.load(path) && QFileInfo::exists(path)) {
        error = index.errorString();
        written = false;
    } else {
        // The construction and everything below it: every key that begins with its key, case ignored.
        QSet<qint64> subtree;
        for (const constructions::Construction& c : index.records())
            if (!c.IsDeleted() && c.NodeKey.startsWith(key, Qt::CaseInsensitive)) subtree.insert(c.RecordNumber);
        if (!subtree.isEmpty()) written = constructions::BlankSelfBuiltConstructions(subtree, &error);
    }

    preferences::ReadPreferences();
    const bool freeze = Prefs.LockTreeRedraw != 0;
    if (freeze) trwConstructions->setUpdatesEnabled(false);
    // The blanked records leave the file, and the quickbar keys of the constructions that went with them.
    if (written) written = constructions::CompactSelfBuiltConstructions(&error);
    if (busy.unloaded()) return;
    FillSelfConstructionsTree(true);
    if (busy.unloaded()) return;
    if (freeze) trwConstructions->setUpdatesEnabled(true);

    bool ok = false;
    const int position = trwConstructions->Tag.trimmed().toInt(&ok);
    if (ok) reselect(position - 1);
    if (!written) reportFailure(QStringLiteral("The construction could not be deleted."), error);
}

void frmSelfConstructionBuilder::cmdAddtoQuick_Click() {
    const QString key = SelectedKey();
    if (key.isEmpty()) return;

    BuilderOperation operation(this);
    QString error;
    switch (constructions::AddQuickbarKey(key, &error)) {
    case constructions::QuickbarAddResult::Added:
        break;
    case constructions::QuickbarAddResult::Full:
        MsgBox(QStringLiteral("Quickbar could only contains 100 entries and you have reached the margin!"),
               vb::vbOKOnly | vb::vbInformation, QStringLiteral("Quickbar Editor Window"));
        break;
    case constructions::QuickbarAddResult::AlreadyPresent:
        MsgBox(QStringLiteral("The Selected Entry is still in the Quickbar!"), vb::vbOKOnly | vb::vbInformation,
               QStringLiteral("Self Construction Building Window Message"));
        break;
    case constructions::QuickbarAddResult::Failed:
        reportFailure(QStringLiteral("The entry could not be added to the quickbar."), error);
        break;
    }
}
