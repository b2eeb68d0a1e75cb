/*
 * Builds the special characters window: the character picture with a red frame that follows the
 * pointer cell by cell, the two code fields, the code container with its html/unicode choice, and
 * the buttons. Form_Load draws the picture from the sc.dat table in the program folder. Each mouse
 * down on a cell reads that cell's codes again from the same file. A left click fills the two code
 * fields, and a right click appends the code picked by the html/unicode option to the container.
 * Insert into Editor sends the container's trimmed text to the active editor while the window
 * stays open.
 */
#include "assistants/frmSpecialCharacters.h"

#include "assistants/insertion_roads.h"
#include "assistants/special_characters.h"
#include "editor/editor_registry.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/picture_box.h"
#include "platform/vb_events.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sc = special_characters;

namespace {

// Path of the character table; it is read to draw the picture and again on each click for a cell's
// codes.
QString TableFile() {
    return folders::Join(folders::ProgramFolder(), QStringLiteral("sc.dat"));
}

} // namespace

frmSpecialCharacters::frmSpecialCharacters() : AssistantWindow(QStringLiteral("Special Characters Selection Window")) {
    picSpecialCharacters = new PictureBox(this);
    picSpecialCharacters->setFixedSize(sc::kPictureWidth, sc::kPictureHeight);
    // Mouse tracking makes the picture report moves with no button held, so the frame can follow
    // the pointer.
    picSpecialCharacters->setMouseTracking(true);
    shpActive = new QFrame(picSpecialCharacters);
    shpActive->setFrameShape(QFrame::Box);
    shpActive->setLineWidth(2);
    shpActive->setStyleSheet(QStringLiteral("color: #C00000; background: transparent;"));
    // The frame lies over the picture but lets mouse events through, so clicks still reach the
    // picture box.
    shpActive->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Starts on the top-left cell, one cell wide and one cell high.
    shpActive->setGeometry(0, 0, sc::kCellWidth, sc::kCellHeight);

    lblNote = new QLabel(
        QStringLiteral("NOTE: If you make a left mouse click you get the tags for html and unicode of the marked "
                       "symbol. If you want to select more as one symbol, use the right mouse click to add each "
                       "symbol into the code container. Also the used preview software must be support theese "
                       "codes for special characters."),
        this);
    lblNote->setWordWrap(true);
    lblNote->setFixedWidth(sc::kPictureWidth);
    // The height is taken from the wrapped text at the fixed width, so the whole note stays
    // visible.
    lblNote->setMinimumHeight(lblNote->heightForWidth(sc::kPictureWidth));

    fraCodes = new QGroupBox(QStringLiteral("Codes"), this);
    txthtmlname = new QLineEdit(fraCodes);
    txtUniCodeName = new QLineEdit(fraCodes);
    auto* gc = new QGridLayout(fraCodes);
    gc->addWidget(new QLabel(QStringLiteral("html name"), fraCodes), 0, 0);
    gc->addWidget(txthtmlname, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("unicode name"), fraCodes), 1, 0);
    gc->addWidget(txtUniCodeName, 1, 1);

    fraCodeContainer = new QGroupBox(QStringLiteral("Code Container"), this);
    txtCodeContainer = new QLineEdit(fraCodeContainer);
    auto* useLabel = new QLabel(QStringLiteral("Use:"), fraCodeContainer);
    opthtml.Create(fraCodeContainer, {QStringLiteral("html"), QStringLiteral("unicode")}, nullptr);
    // html is the default, so right clicks collect entity names until unicode is chosen.
    opthtml.Select(0);
    cmdEmpty = new QPushButton(QStringLiteral("Empty ..."), fraCodeContainer);
    cmdEmpty->setAutoDefault(false);
    cmdInsertCodeIntoEditor = new QPushButton(QStringLiteral("Insert into Editor"), fraCodeContainer);
    cmdInsertCodeIntoEditor->setAutoDefault(false);
    auto* gk = new QGridLayout(fraCodeContainer);
    gk->addWidget(txtCodeContainer, 0, 0, 1, 3);
    gk->addWidget(useLabel, 1, 0);
    gk->addWidget(opthtml[0], 1, 1);
    gk->addWidget(opthtml[1], 1, 2);
    gk->addWidget(cmdEmpty, 2, 0, 1, 3);
    gk->addWidget(cmdInsertCodeIntoEditor, 3, 0, 1, 3);

    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    cmdCancel->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(picSpecialCharacters);
    left->addWidget(lblNote);
    auto* right = new QVBoxLayout;
    right->addWidget(fraCodes);
    right->addWidget(fraCodeContainer);
    right->addStretch();
    right->addWidget(cmdCancel);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(right);

    connect(picSpecialCharacters, &PictureBox::mouseMove, this,
            [this](int b, int s, double x, double y) { picSpecialCharacters_MouseMove(b, s, x, y); });
    connect(picSpecialCharacters, &PictureBox::mouseDown, this,
            [this](int b, int s, double x, double y) { picSpecialCharacters_MouseDown(b, s, x, y); });
    connect(cmdEmpty, &QPushButton::clicked, this, [this] { cmdEmpty_Click(); });
    connect(cmdInsertCodeIntoEditor, &QPushButton::clicked, this, [this] { cmdInsertCodeIntoEditor_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmSpecialCharacters::Form_Load() {
    QString error;
    // Any failure text goes into error; the picture is set with whatever comes back.
    picSpecialCharacters->setPicture(sc::DrawCharacterPicture(TableFile(), &error));
    // A missing table gives empty codes without a word; one that is there but refused (not a regular
    // file, or far too large) is said once, as the window opens.
    if (!error.isEmpty() && QFileInfo::exists(TableFile()))
        MsgBox(QStringLiteral("The special characters table sc.dat cannot be read. %1").arg(error), vb::vbExclamation,
               QStringLiteral("Special Characters"));
    // The insert button is disabled at load when no editor is open; nothing in this window enables
    // it again.
    if (!AnyEditorOpen()) cmdInsertCodeIntoEditor->setEnabled(false);
}

void frmSpecialCharacters::picSpecialCharacters_MouseMove(int, int, double x, double y) {
    // The frame is set back to one cell's size before each move.
    shpActive->resize(sc::kCellWidth, sc::kCellHeight);
    const int cell = sc::CellAt(x, y);
    // Cell 0 means the point is on no character cell, and the frame then stays where it was.
    if (cell == 0) return;
    shpActive->move(sc::CellLeft(cell), sc::CellTop(cell));
}

void frmSpecialCharacters::picSpecialCharacters_MouseDown(int button, int, double x, double y) {
    // This lookup is also given the frame's width and height, unlike the lookup in the mouse move
    // handler.
    const int cell = sc::CellAt(x, y, shpActive->width(), shpActive->height());
    if (cell == 0) return;
    const sc::CellCodes codes = sc::ReadCellCodes(TableFile(), cell);
    // Option 0 (html) picks the entity name, and otherwise the numeric reference is picked; chosen
    // is only used for the right button.
    const QString chosen = opthtml.Selected() == 0 ? codes.entityName : codes.numericReference;
    if (button == vb::vbLeftButton) {
        txthtmlname->setText(codes.entityName);
        txtUniCodeName->setText(codes.numericReference);
    } else if (button == vb::vbRightButton) {
        // The old text is trimmed before appending, so blanks at its ends go; for example, " &amp;
        // " plus "&lt;" gives "&amp;&lt;". Any other button does nothing.
        txtCodeContainer->setText(txtCodeContainer->text().trimmed() + chosen);
    }
}

void frmSpecialCharacters::cmdEmpty_Click() {
    txtCodeContainer->setText(QString());
}

void frmSpecialCharacters::cmdInsertCodeIntoEditor_Click() {
    // With no editor open, the click does nothing and the container keeps its text.
    if (!AnyEditorOpen()) return;
    // The window stays open, so the same container text can be inserted again or emptied first.
    assistants::InsertAtSelectionStart(txtCodeContainer->text().trimmed());
}

void frmSpecialCharacters::cmdCancel_Click() {
    // Close unloads rather than hides the window, and the Escape key takes the same path through
    // CancelKey.
    UnloadWindow();
}
