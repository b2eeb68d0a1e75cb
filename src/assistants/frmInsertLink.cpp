/*
 * Shows an example link for each of six link types, taken from link_text by the type's index, in a
 * read-only field. The "p" button copies that example into the editable link field. Generate
 * replaces the active selection with the link field's text if it is not empty, and both Generate
 * and Cancel only hide the window, so the typed link survives. The constructor selects no type:
 * Form_Load does that and fills the first example.
 */
#include "assistants/frmInsertLink.h"

#include "assistants/link_text.h"
#include "editor/insertion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

frmInsertLink::frmInsertLink() : AssistantWindow(QStringLiteral("Insert link")) {
    fraLinkType = new QGroupBox(QStringLiteral("Link type"), this);
    // Each click shows the example for that type; the index follows this order from 0 (www) to 5
    // (local file).
    optLinkType.Create(fraLinkType,
                       {QStringLiteral("www adress"), QStringLiteral("ftp ankor"), QStringLiteral("gopher adress"),
                        QStringLiteral("telnet adress"), QStringLiteral("email adress"),
                        QStringLiteral("local file adress")},
                       [this](int i) { optLinkType_Click(i); });
    Label2 = new QLabel(QStringLiteral("Link scheme"), fraLinkType);
    txtSchema = new QLineEdit(fraLinkType);
    // Read-only: the example is changed only by choosing a type.
    txtSchema->setReadOnly(true);
    QPalette pal = txtSchema->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    txtSchema->setPalette(pal);
    txtSchema->setMinimumWidth(480);
    cmdTake = new QPushButton(QStringLiteral("p"), fraLinkType);
    cmdTake->setToolTip(QStringLiteral("Copy link scheme and paste it into link field"));
    cmdTake->setAutoDefault(false);
    Label1 = new QLabel(QStringLiteral("Enter link"), fraLinkType);
    txtLink = new QLineEdit(fraLinkType);
    cmdOk = new QPushButton(QStringLiteral("Generate ..."), this);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setAutoDefault(false);

    auto* g = new QGridLayout(fraLinkType);
    // Six types laid out in two rows of three: row i / 3, column i % 3, so email (4) lands in row
    // 1, column 1.
    for (int i = 0; i < 6; ++i)
        g->addWidget(optLinkType[i], i / 3, i % 3);
    g->addWidget(Label2, 2, 0, 1, 3);
    auto* scheme = new QHBoxLayout;
    scheme->addWidget(txtSchema);
    scheme->addWidget(cmdTake);
    g->addLayout(scheme, 3, 0, 1, 3);
    g->addWidget(Label1, 4, 0, 1, 3);
    g->addWidget(txtLink, 5, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraLinkType);
    all->addLayout(buttons);

    connect(cmdTake, &QPushButton::clicked, this, [this] { cmdTake_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmInsertLink::Form_Load() {
    optLinkType.Select(0);
    // Index 0 matches the selection just made, so the example shown agrees with the checked type.
    txtSchema->setText(assistants::link_text(0));
}

void frmInsertLink::optLinkType_Click(int index) {
    txtSchema->setText(assistants::link_text(index));
}

void frmInsertLink::cmdTake_Click() {
    // Overwrites whatever was typed in the link field.
    txtLink->setText(txtSchema->text());
}

void frmInsertLink::cmdOk_Click() {
    // An empty link has nothing to put in: the selected text stays, rather than being replaced by nothing.
    if (!txtLink->text().isEmpty()) insertion::ReplaceSelection(txtLink->text());
    HideWindow();
}

void frmInsertLink::cmdCancel_Click() {
    // Cancel only hides, so the link field and the chosen type stay as they were.
    HideWindow();
}
