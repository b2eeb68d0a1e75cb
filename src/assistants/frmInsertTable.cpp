/*
 * Builds the table window: row and column counts, optional width and height, border, cell spacing,
 * frame, rules and background colour. The number and name lists are empty until Form_Load fills
 * and selects them, so it must run before Options can read useful indexes. Each option group or
 * check box enables its own controls through a handler. The colour button writes a hex value into
 * the background field. Options reads everything into a TableOptions value for table_text, whose
 * result replaces the active selection. Generate and Cancel both only hide the window.
 */
#include "assistants/frmInsertTable.h"

#include "assistants/html_color.h"
#include "assistants/insertion_assistants.h"
#include "editor/insertion.h"
#include "platform/units.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The position of each entry is what Options passes as the frame, from 0 ("None") to 7, so
// inserting or reordering entries changes the meaning of every later index.
const QStringList kFrameEntries = {QStringLiteral("None"),
                                   QStringLiteral("void"),
                                   QStringLiteral("above"),
                                   QStringLiteral("below"),
                                   QStringLiteral("horicontal sides"),
                                   QStringLiteral("vertical sides"),
                                   QStringLiteral("left hand side"),
                                   QStringLiteral("right hand side")};
// As with the frame entries, the position, 0 to 4, becomes the rules value.
const QStringList kRulesEntries = {QStringLiteral("None"), QStringLiteral("rows"), QStringLiteral("cols"),
                                   QStringLiteral("groups"), QStringLiteral("all")};

// A list 60 pixels high, used for the four number lists.
QListWidget* NumberList(QWidget* parent) {
    auto* l = assistants::MakeList(parent);
    l->setFixedHeight(60);
    return l;
}

} // namespace

frmInsertTable::frmInsertTable() : AssistantWindow(QStringLiteral("Insert Table")) {
    auto* items = new QGroupBox(QStringLiteral("Table Items"), this);
    // The items frame is kept in a member; the other four frames exist only through their layouts
    // and parent widgets.
    fraTableItems = items;
    Label1[0] = new QLabel(QStringLiteral(" Number of rows"), items);
    lstRows = NumberList(items);
    Label1[1] = new QLabel(QStringLiteral(" Number of cols"), items);
    lstCols = NumberList(items);
    chkSetTableWidth = new QCheckBox(QStringLiteral("Set Table Width"), items);
    txtTableWidth = new QLineEdit(items);
    lstTableWidthMeasurement = assistants::MakeList(items);
    lstTableWidthMeasurement->setFixedHeight(40);
    chkSetTableHeight = new QCheckBox(QStringLiteral("Set Table Height"), items);
    txtTableHeight = new QLineEdit(items);
    lstTableHeightMeasurement = assistants::MakeList(items);
    lstTableHeightMeasurement->setFixedHeight(40);
    auto* gi = new QGridLayout(items);
    gi->addWidget(Label1[0], 0, 0);
    gi->addWidget(lstRows, 1, 0);
    gi->addWidget(Label1[1], 0, 1);
    gi->addWidget(lstCols, 1, 1);
    gi->addWidget(chkSetTableWidth, 2, 0, 1, 2);
    gi->addWidget(txtTableWidth, 3, 0);
    gi->addWidget(lstTableWidthMeasurement, 3, 1);
    gi->addWidget(chkSetTableHeight, 4, 0, 1, 2);
    gi->addWidget(txtTableHeight, 5, 0);
    gi->addWidget(lstTableHeightMeasurement, 5, 1);
    gi->setRowStretch(6, 1);

    auto* props = new QGroupBox(QStringLiteral("Table Properties"), this);
    // The layout below adds option 1 above option 0, so "Show Table Border" appears first although
    // option 0 is the default.
    optBorder.Create(props, {QStringLiteral("No Table Border"), QStringLiteral("Show Table Border")},
                     [this](int i) { optBorder_Click(i); });
    lblShowImageBorder = new QLabel(QStringLiteral("Border Width"), props);
    lstBorderWidth = NumberList(props);
    auto* gp = new QVBoxLayout(props);
    gp->addWidget(optBorder[1]);
    gp->addWidget(optBorder[0]);
    gp->addWidget(lblShowImageBorder);
    gp->addWidget(lstBorderWidth);

    auto* spacing = new QGroupBox(QStringLiteral("Cellspacing"), this);
    optCellspacing.Create(spacing, {QStringLiteral("No Cellspacing"), QStringLiteral("Use Cellspacing")},
                          [this](int i) { optCellspacing_Click(i); });
    lblCellspacingThick = new QLabel(QStringLiteral("Border Thick"), spacing);
    lstCellspacingThick = NumberList(spacing);
    auto* gs = new QVBoxLayout(spacing);
    gs->addWidget(optCellspacing[1]);
    gs->addWidget(optCellspacing[0]);
    gs->addWidget(lblCellspacingThick);
    gs->addWidget(lstCellspacingThick);

    auto* rules = new QGroupBox(QStringLiteral("Border Frame and Rules"), this);
    Label2 = new QLabel(QStringLiteral("Border Frame"), rules);
    lstBorderRules = assistants::MakeList(rules);
    lstBorderRules->setFixedHeight(60);
    Label3 = new QLabel(QStringLiteral("Border Rules"), rules);
    lstCellpaddingRules = assistants::MakeList(rules);
    lstCellpaddingRules->setFixedHeight(60);
    auto* gr = new QVBoxLayout(rules);
    gr->addWidget(Label2);
    gr->addWidget(lstBorderRules);
    gr->addWidget(Label3);
    gr->addWidget(lstCellpaddingRules);

    auto* back = new QGroupBox(QStringLiteral("Table Background"), this);
    optTableBackgroundColor.Create(back, {QStringLiteral("Transparent"), QStringLiteral("This one")},
                                   [this](int i) { optTableBackgroundColor_Click(i); });
    Label4 = new QLabel(QStringLiteral("#"), back);
    txtSelectTableBackgroundColor = new QLineEdit(QStringLiteral("FFFFFF"), back);
    txtSelectTableBackgroundColor->setAlignment(Qt::AlignCenter);
    txtSelectTableBackgroundColor->setMaxLength(6);
    cmdSelectTableBackgroundColor = new QPushButton(QStringLiteral("Select Background Color"), back);
    cmdSelectTableBackgroundColor->setAutoDefault(false);
    auto* gb = new QGridLayout(back);
    gb->addWidget(optTableBackgroundColor[0], 0, 0, 1, 2);
    gb->addWidget(optTableBackgroundColor[1], 1, 0, 1, 2);
    gb->addWidget(Label4, 2, 0);
    gb->addWidget(txtSelectTableBackgroundColor, 2, 1);
    gb->addWidget(cmdSelectTableBackgroundColor, 3, 0, 1, 2);
    // The background group's initial state; the load handler leaves it alone.
    optTableBackgroundColor[0]->setChecked(true);
    txtSelectTableBackgroundColor->setEnabled(false);
    cmdSelectTableBackgroundColor->setEnabled(false);

    cmdOk = new QPushButton(QStringLiteral("Generate ..."), this);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    // The items frame spans both rows on the left, and the other four frames form a 2 x 2 grid to
    // its right.
    grid->addWidget(items, 0, 0, 2, 1);
    grid->addWidget(props, 0, 1);
    grid->addWidget(spacing, 0, 2);
    grid->addWidget(rules, 1, 1);
    grid->addWidget(back, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 3);

    // stateChanged fires for every state change, including changes made in code, so the fields
    // always follow the box.
    connect(chkSetTableWidth, &QCheckBox::stateChanged, this, [this] { chkSetTableWidth_Click(); });
    connect(chkSetTableHeight, &QCheckBox::stateChanged, this, [this] { chkSetTableHeight_Click(); });
    connect(cmdSelectTableBackgroundColor, &QPushButton::clicked, this,
            [this] { cmdSelectTableBackgroundColor_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmInsertTable::Form_Load() {
    raise();
    // Each number list holds 1 to 200, so entry n sits at index n - 1.
    for (int n = 1; n <= 200; ++n) {
        const QString s = QString::number(n);
        lstRows->addItem(s);
        lstCols->addItem(s);
        lstBorderWidth->addItem(s);
        lstCellspacingThick->addItem(s);
    }
    lstBorderRules->addItems(kFrameEntries);
    lstCellpaddingRules->addItems(kRulesEntries);
    for (QListWidget* l : {lstRows, lstCols, lstBorderWidth, lstCellspacingThick})
        assistants::SetListIndex(l, 1);
    assistants::SetListIndex(lstBorderRules, 0);
    assistants::SetListIndex(lstCellpaddingRules, 0);
    // Selecting option 0 here also runs the click handlers, which disable the border width and
    // spacing lists.
    optBorder.Select(0);
    optCellspacing.Select(0);
    // Called directly because the boxes start unchecked and no state change has fired, yet the
    // width and height fields must start disabled.
    chkSetTableWidth_Click();
    chkSetTableHeight_Click();
    // Index 0 is Pixel and index 1 Percent; Options reads 1 as percent.
    for (QListWidget* l : {lstTableWidthMeasurement, lstTableHeightMeasurement}) {
        l->addItems({QStringLiteral("Pixel"), QStringLiteral("Percent")});
        assistants::SetListIndex(l, 0);
    }
}

void frmInsertTable::chkSetTableWidth_Click() {
    // Any state other than unchecked enables the fields.
    const bool on = chkSetTableWidth->checkState() != Qt::Unchecked;
    txtTableWidth->setEnabled(on);
    lstTableWidthMeasurement->setEnabled(on);
}

void frmInsertTable::chkSetTableHeight_Click() {
    const bool on = chkSetTableHeight->checkState() != Qt::Unchecked;
    txtTableHeight->setEnabled(on);
    lstTableHeightMeasurement->setEnabled(on);
}

void frmInsertTable::optBorder_Click(int index) {
    lblShowImageBorder->setEnabled(index == 1);
    lstBorderWidth->setEnabled(index == 1);
}

void frmInsertTable::optCellspacing_Click(int index) {
    lblCellspacingThick->setEnabled(index == 1);
    lstCellspacingThick->setEnabled(index == 1);
}

void frmInsertTable::optTableBackgroundColor_Click(int index) {
    txtSelectTableBackgroundColor->setEnabled(index == 1);
    cmdSelectTableBackgroundColor->setEnabled(index == 1);
}

void frmInsertTable::cmdSelectTableBackgroundColor_Click() {
    // A cancelled dialog chose nothing and changes nothing.
    if (!cgdTableBackgroundColor.ShowColor(this)) return;
    // The dialog gives the colour as one packed integer, which FromRgbLong turns into a QColor.
    const int32_t c = cgdTableBackgroundColor.Color;
    const QColor colour = units::FromRgbLong(c);
    QPalette pal = txtSelectTableBackgroundColor->palette();
    // The field's background shows the chosen colour itself.
    pal.setColor(QPalette::Base, colour);
    txtSelectTableBackgroundColor->setPalette(pal);
    // For example "#FF8000" becomes "FF8000", which fits the six-character limit after the "#"
    // label.
    txtSelectTableBackgroundColor->setText(html_color::Text(colour).mid(1)); // without its number sign
}

assistants::TableOptions frmInsertTable::Options() const {
    assistants::TableOptions o;
    // Index plus one gives the number shown: index 1 ("2") gives 2 rows.
    o.rows = assistants::ListIndex(lstRows) + 1;
    o.cols = assistants::ListIndex(lstCols) + 1;
    // Here only a fully checked box sets the width or height.
    o.setWidth = chkSetTableWidth->checkState() == Qt::Checked;
    o.widthText = txtTableWidth->text();
    o.widthPercent = assistants::ListIndex(lstTableWidthMeasurement) == 1;
    o.setHeight = chkSetTableHeight->checkState() == Qt::Checked;
    o.heightText = txtTableHeight->text();
    o.heightPercent = assistants::ListIndex(lstTableHeightMeasurement) == 1;
    o.border = optBorder.Selected() == 1;
    o.borderWidth = assistants::ListIndex(lstBorderWidth) + 1;
    o.cellspacing = optCellspacing.Selected() == 1;
    o.cellspacingThick = assistants::ListIndex(lstCellspacingThick) + 1;
    // Any negative index becomes 0, the "None" entry; the same holds for the rules.
    o.frame = std::max(0, assistants::ListIndex(lstBorderRules));
    o.rules = std::max(0, assistants::ListIndex(lstCellpaddingRules));
    o.background = optTableBackgroundColor.Selected() == 1;
    // The colour text is passed as typed even when the background is transparent; the flag above
    // decides whether it is used.
    o.backgroundText = txtSelectTableBackgroundColor->text();
    return o;
}

void frmInsertTable::cmdOk_Click() {
    // The text is built in one go (a 200 x 200 table takes milliseconds), so no events run meanwhile
    // and the window cannot go away under its own handler.
    insertion::ReplaceSelection(assistants::table_text(Options()));
    HideWindow();
}

void frmInsertTable::cmdCancel_Click() {
    // Cancel only hides, so the filled lists and all choices stay for the next showing.
    HideWindow();
}
