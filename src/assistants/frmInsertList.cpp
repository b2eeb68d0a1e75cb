/*
 * Builds the list window. The list type decides which of the two frames can be used: unsorted
 * enables only the bullet frame, sorted only the numbering frame, and the other three types
 * neither. Options reads every control, whether enabled or not, into a ListOptions value, and
 * list_text makes the text that replaces the active selection. Generate only hides the window,
 * while Cancel and Esc unload it.
 */
#include "assistants/frmInsertList.h"

#include "editor/insertion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

frmInsertList::frmInsertList() : AssistantWindow(QStringLiteral("Insert list")) {
    fraListStyle = new QGroupBox(QStringLiteral("List Style"), this);
    // Clicking a type runs optListType_Click, which enables or disables the two frames.
    optListType.Create(fraListStyle,
                       {QStringLiteral("Unsorted list"), QStringLiteral("Sorted list"), QStringLiteral("Definitions"),
                        QStringLiteral("Menu"), QStringLiteral("Directory")},
                       [this](int i) { optListType_Click(i); });
    fraBulletType = new QGroupBox(QStringLiteral("Bullet Type"), fraListStyle);
    // No handler: the bullet and numbering choices matter only when Options reads them.
    optBulletType.Create(fraBulletType, {QStringLiteral("Circle"), QStringLiteral("Square"), QStringLiteral("Disc")},
                         nullptr);
    fraNumberingStyle = new QGroupBox(QStringLiteral("Numbering Style"), fraListStyle);
    optNumberingStyle.Create(fraNumberingStyle,
                             {QStringLiteral("I., II., III., IV., V., ..."),
                              QStringLiteral("i., ii., iii., iv., v., ..."), QStringLiteral("A., B., C., D., E., ..."),
                              QStringLiteral("a., b., c., d., e., ..."), QStringLiteral("1., 2., 3., 4., 5., ...")},
                             nullptr);
    Label1[1] = new QLabel(QStringLiteral("Start Value:"), fraNumberingStyle);
    txtStartValue = new QLineEdit(QStringLiteral("1"), fraNumberingStyle);
    txtStartValue->setAlignment(Qt::AlignCenter);
    // At most two characters, so a start value of up to 99 can be typed; the text is passed on
    // unchecked.
    txtStartValue->setMaxLength(2);
    txtStartValue->setFixedWidth(40);
    // Label1[0] belongs to the window itself, while Label1[1] sits inside the numbering frame.
    Label1[0] = new QLabel(QStringLiteral(" Number of list items:"), this);
    // Starts empty; the count is passed as text, and list_text decides what an empty or
    // non-numeric count gives.
    txtNoOfItems = new QLineEdit(this);
    txtNoOfItems->setAlignment(Qt::AlignCenter);
    txtNoOfItems->setMaxLength(2);
    txtNoOfItems->setFixedWidth(40);
    chkCompact = new QCheckBox(QStringLiteral("Compact"), this);
    cmdOk = new QPushButton(QStringLiteral("Generate ..."), this);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setAutoDefault(false);

    auto* types = new QVBoxLayout;
    for (QRadioButton* o : optListType.options)
        types->addWidget(o);
    types->addStretch();
    auto* bullets = new QVBoxLayout(fraBulletType);
    for (QRadioButton* o : optBulletType.options)
        bullets->addWidget(o);
    auto* numbering = new QGridLayout(fraNumberingStyle);
    for (int i = 0; i < 5; ++i)
        numbering->addWidget(optNumberingStyle[i], i, 0, 1, 2);
    numbering->addWidget(Label1[1], 5, 0);
    numbering->addWidget(txtStartValue, 5, 1);
    auto* style = new QHBoxLayout(fraListStyle);
    style->addLayout(types);
    style->addWidget(fraBulletType, 0, Qt::AlignTop);
    style->addWidget(fraNumberingStyle);

    auto* below = new QHBoxLayout;
    below->addWidget(Label1[0]);
    below->addWidget(txtNoOfItems);
    below->addSpacing(20);
    below->addWidget(chkCompact);
    below->addStretch();
    below->addWidget(cmdOk);
    below->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraListStyle);
    all->addLayout(below);

    // The initial state: no load code sets it, so the frames' enabling handler has not run yet.
    optListType[0]->blockSignals(true);
    optListType.Select(0);
    optListType[0]->blockSignals(false);
    optBulletType.Select(0);
    // Index 4 is the "1., 2., 3., ..." style.
    optNumberingStyle.Select(4);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmInsertList::Form_Load() {
    // Load only brings the window to the front; all initial values come from the constructor.
    raise();
}

void frmInsertList::optListType_Click(int index) {
    // For example, index 2 (definitions) disables both frames.
    fraBulletType->setEnabled(index == 0);
    fraNumberingStyle->setEnabled(index == 1);
}

assistants::ListOptions frmInsertList::Options() const {
    assistants::ListOptions o;
    // A negative index, when no type is chosen, becomes 0, the unsorted list; every other index
    // passes unchanged.
    o.listType = std::max(0, optListType.Selected());
    o.bulletType = optBulletType.Selected();
    o.numberingStyle = optNumberingStyle.Selected();
    o.startText = txtStartValue->text();
    o.countText = txtNoOfItems->text();
    o.compact = chkCompact->checkState() == Qt::Checked;
    return o;
}

void frmInsertList::cmdOk_Click() {
    // Replaces the whole selection; the window then hides and keeps every value.
    insertion::ReplaceSelection(assistants::list_text(Options()));
    HideWindow();
}

void frmInsertList::cmdCancel_Click() {
    // Unloading drops the values, so the next opening starts from the constructor's defaults
    // again.
    UnloadWindow();
}
