/*
 * Builds a small window of width (percent), height (pixels), shade and alignment fields, and on
 * Generate reads them once into a RuleOptions value whose text from rule_text goes in through
 * InsertBeforeSelection. Nothing is checked or converted here: the field texts pass on exactly as
 * typed. Generate, Cancel and the Esc key (through CancelKey) each end in UnloadWindow.
 */
#include "assistants/frmInsertHorRule.h"

#include "assistants/insertion_roads.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

frmInsertHorRule::frmInsertHorRule() : AssistantWindow(QStringLiteral("Insert Horicontal Rule")) {
    fraAttributes = new QGroupBox(QStringLiteral("Attributes"), this);
    Label5 = new QLabel(QStringLiteral("Width:"), fraAttributes);
    txtWidth = new QLineEdit(QStringLiteral("80"), fraAttributes);
    txtWidth->setAlignment(Qt::AlignCenter);
    Label6 = new QLabel(QStringLiteral("[%]"), fraAttributes);
    Label3 = new QLabel(QStringLiteral("Height:"), fraAttributes);
    txtSize = new QLineEdit(QStringLiteral("1"), fraAttributes);
    txtSize->setAlignment(Qt::AlignCenter);
    Label4 = new QLabel(QStringLiteral("[Pixel]"), fraAttributes);
    Label2 = new QLabel(QStringLiteral("Shade:"), fraAttributes);
    chkNoShade = new QCheckBox(QStringLiteral("No Shade"), fraAttributes);
    Label1 = new QLabel(QStringLiteral("Alignment:"), fraAttributes);
    // No click handler: choosing an alignment changes nothing until Options reads the selected
    // index.
    optAlign.Create(fraAttributes, {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")},
                    nullptr);
    // Left is chosen from the start, so Options reads index 0 unless the user picks another.
    optAlign.Select(0);
    cmdOk = new QPushButton(QStringLiteral("Generate ..."), this);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setAutoDefault(false);

    auto* g = new QGridLayout(fraAttributes);
    g->addWidget(Label5, 0, 0);
    g->addWidget(txtWidth, 0, 1);
    g->addWidget(Label6, 0, 2);
    g->addWidget(Label3, 1, 0);
    g->addWidget(txtSize, 1, 1);
    g->addWidget(Label4, 1, 2);
    g->addWidget(Label2, 2, 0);
    g->addWidget(chkNoShade, 2, 1, 1, 2);
    g->addWidget(Label1, 3, 0);
    // Each alignment button gets its own row, 3, 4 and 5, beginning beside the "Alignment:" label
    // on row 3.
    for (int i = 0; i < 3; ++i)
        g->addWidget(optAlign[i], 3 + i, 1, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* all = new QHBoxLayout(this);
    all->addWidget(fraAttributes);
    all->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

assistants::RuleOptions frmInsertHorRule::Options() const {
    assistants::RuleOptions o;
    o.widthText = txtWidth->text();
    o.sizeText = txtSize->text();
    // The index follows creation order: 0 Left, 1 Center, 2 Right.
    o.align = optAlign.Selected();
    // Only a fully checked box counts as no shade.
    o.noShade = chkNoShade->checkState() == Qt::Checked;
    return o;
}

void frmInsertHorRule::cmdOk_Click() {
    assistants::InsertBeforeSelection(assistants::rule_text(Options()));
    UnloadWindow();
}

void frmInsertHorRule::cmdCancel_Click() {
    UnloadWindow();
}
