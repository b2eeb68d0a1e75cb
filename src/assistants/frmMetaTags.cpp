/*
 * Builds the meta tags window: a grid with one check box per meta type beside its text field,
 * where the Refresh and cookie rows carry extra fields, plus Generate and Cancel buttons. Ticking
 * or unticking a box enables or disables its field through chkMetaTags_Click. Options gathers
 * every tick and text. Generate passes them to meta_text, inserts the result at the start of the
 * active editor's selection and unloads the window. With no editor open, Generate does nothing and
 * the window stays.
 */
#include "assistants/frmMetaTags.h"

#include "assistants/insertion_roads.h"
#include "editor/editor_registry.h"
#include "platform/units.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Check box captions by meta type index; the grid row of each box is the same number.
constexpr std::array<const char*, assistants::kMetaTypeCount> kCaptions = {
    "Document Author", "Description", "Keywords", "Time Stamp", "Robots",
    "Charset",         "Expire Date", "Refresh",  "Editor:",    "Set a Cookie:"};

} // namespace

frmMetaTags::frmMetaTags() : AssistantWindow(QStringLiteral("Insert Meta Tags")) {
    // The minimum size is given in twips and converted to pixels.
    setMinimumSize(units::TwipsToPixels(9735), units::TwipsToPixels(3750));
    fraMetaTypes = new QGroupBox(QStringLiteral("Meta Types"), this);
    auto* g = new QGridLayout(fraMetaTypes);
    // The field array has one slot more than there are meta types, so this loop makes
    // kMetaTypeCount + 1 fields, one of which has no check box of the same index.
    for (int i = 0; i <= assistants::kMetaTypeCount; ++i)
        txtMetaTags[i] = new QLineEdit(fraMetaTypes);
    txtSeconds = new QLineEdit(QStringLiteral("5"), fraMetaTypes);
    txtSeconds->setAlignment(Qt::AlignCenter);
    txtSeconds->setFixedWidth(50);
    // Default text for the expiry field, which sits in the cookie row after the cookie value.
    txtMetaTags[assistants::kMetaCookieExpiry]->setText(QStringLiteral("Friday, 31-Dec-02 23:59:59 GMT"));
    txtMetaTags[assistants::kMetaCookieExpiry]->setMinimumWidth(230);
    // The editor line names this program; its box stays ticked and its text cannot be typed over.
    txtMetaTags[assistants::kMetaEditorType]->setText(QStringLiteral("glyphweaver"));
    txtMetaTags[assistants::kMetaEditorType]->setReadOnly(true);

    for (int i = 0; i < assistants::kMetaTypeCount; ++i) {
        chkMetaTags[i] = new QCheckBox(QString::fromLatin1(kCaptions[i]), fraMetaTypes);
        g->addWidget(chkMetaTags[i], i, 0);
        // Row 7 (Refresh) holds the seconds field and its URL field side by side instead of a
        // single field.
        if (i == 7) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Seconds:"), fraMetaTypes));
            row->addWidget(txtSeconds);
            row->addWidget(new QLabel(QStringLiteral("URL Destination:"), fraMetaTypes));
            row->addWidget(txtMetaTags[7]);
            g->addLayout(row, i, 1);
        } else if (i == 9) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Cookie Value:"), fraMetaTypes));
            row->addWidget(txtMetaTags[9]);
            row->addWidget(new QLabel(QStringLiteral("Expires:"), fraMetaTypes));
            row->addWidget(txtMetaTags[assistants::kMetaCookieExpiry]);
            g->addLayout(row, i, 1);
        } else {
            g->addWidget(txtMetaTags[i], i, 1);
        }
        // The connection is made before the editor box is ticked below, so that tick runs the
        // handler as well.
        connect(chkMetaTags[i], &QCheckBox::stateChanged, this, [this, i] { chkMetaTags_Click(i); });
    }
    chkMetaTags[assistants::kMetaEditorType]->setChecked(true);
    // Disabled so that the editor line cannot be unticked.
    chkMetaTags[assistants::kMetaEditorType]->setEnabled(false);
    // Every field starts usable, the editor's included (the tick above ran its handler).
    txtMetaTags[assistants::kMetaEditorType]->setEnabled(true);

    cmdOk = new QPushButton(QStringLiteral("Generate ..."), this);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* all = new QHBoxLayout(this);
    all->addWidget(fraMetaTypes, 1);
    all->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmMetaTags::chkMetaTags_Click(int index) {
    // A partially checked box counts as unticked; only Qt::Checked enables the field.
    txtMetaTags[index]->setEnabled(chkMetaTags[index]->checkState() == Qt::Checked);
}

assistants::MetaOptions frmMetaTags::Options() const {
    assistants::MetaOptions o;
    for (int i = 0; i < assistants::kMetaTypeCount; ++i)
        o.ticked[i] = chkMetaTags[i]->checkState() == Qt::Checked;
    // Only the boxes have ticks, but the values loop also covers the extra field.
    for (int i = 0; i <= assistants::kMetaTypeCount; ++i)
        o.values[i] = txtMetaTags[i]->text();
    o.seconds = txtSeconds->text();
    return o;
}

void frmMetaTags::cmdOk_Click() {
    // Without an open editor, nothing is generated and the window stays as it is.
    if (!AnyEditorOpen()) return;
    assistants::InsertAtSelectionStart(assistants::meta_text(Options()));
    // Generate unloads the window, while Cancel only hides it.
    UnloadWindow();
}

void frmMetaTags::cmdCancel_Click() {
    HideWindow();
}
