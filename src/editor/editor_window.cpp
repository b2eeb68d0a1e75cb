#include "editor/editor_window.h"

#include "editor/document_files.h"
#include "editor/editor_registry.h"
#include "editor/line_number_shift.h"
#include "editor/open_files_tree.h"
#include "editor/tag_colouring.h"
#include "platform/common_dialog.h"
#include "platform/exact_text.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/rich_text_box.h"
#include "platform/system_colors.h"
#include "platform/text_box_drops.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "platform/vb_math.h"
#include "shell/cascade_place.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "shell/toolbar_strips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextDocument>
#include <QtMath>
#include <algorithm>
#include <optional>

namespace {

// The menu bar's shortcut keys: the text control leaves them to the menus, so that Cut, Copy and Paste
// run the menu's commands and Ctrl+A runs the (empty) Select All.
QList<QKeySequence> menuShortcutKeys() {
    const char* keys[] = {"Ctrl+N", "Ctrl+S", "Ctrl+F2", "Ctrl+P", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+A",
                          "F3",     "F4",     "F1",      "F12",    "F8",     "Ctrl+Q", "Ctrl+E", "Ctrl+I",
                          "Ctrl+G", "Ctrl+H", "Ctrl+L",  "Ctrl+B", "Ctrl+F", "Ctrl+M", "F9",     "F11",
                          "Ctrl+O", "Ctrl+W", "F5",      "F6",     "F7"};
    QList<QKeySequence> out;
    for (const char* k : keys)
        out << QKeySequence(QString::fromLatin1(k));
    return out;
}

// The number at the start of a Tag, to the nearest whole number.
int leadingNumber(const QString& tag) {
    return static_cast<int>(vb::RoundHalfEven(vb::Val(tag)));
}

// The line-number column as designed (pixels in the window): left edge and width.
constexpr int kColumnLeft = -1;
constexpr int kColumnWidth = 54;

// Where a line of a text box starts, in the box's own coordinates (scrolling and the text's top
// margin included; the text area begins inside the frame).
int lineTop(const RichTextBox* box, const QTextBlock& line) {
    return box->frameWidth() + box->cursorRect(QTextCursor(line)).top();
}

// The width that a number of `digits` digits and its colon take in the box's font, whichever digits.
qreal numberWidth(const RichTextBox* box, int digits) {
    const QFontMetricsF metrics(box->font(), box);
    qreal digit = 0;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QChar(c)));
    return digits * digit + metrics.horizontalAdvance(QLatin1Char(':'));
}

// The numbers the column shows, when it shows a run of "n:" lines as the upkeep writes them.
std::optional<line_number_shift::Run> shownNumbers(const QTextDocument* doc) {
    const auto number = [](const QString& line) {
        bool ok = false;
        const int n = line.endsWith(u':') ? line.chopped(1).toInt(&ok) : 0;
        return ok ? n : -1;
    };
    const int count = doc->blockCount() - 1; // the last line feed ends the last number
    if (count < 1 || !doc->lastBlock().text().isEmpty()) return std::nullopt;
    const int top = number(doc->firstBlock().text());
    if (top < 1 || number(doc->findBlockByNumber(count - 1).text()) != top + count - 1) return std::nullopt;
    return line_number_shift::Run{top - 1, count};
}

} // namespace

frmHTMLChild::frmHTMLChild(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);

    rtfLineNumber = new RichTextBox(this);
    rtfLineNumber->setReadOnly(true);
    rtfLineNumber->setUndoRedoEnabled(false);
    rtfLineNumber->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtfLineNumber->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column is a picture of the numbers beside the text, from its first visible line on, and no
    // place to work in: it takes no focus (a click in it leaves the keys with the text), no selection
    // and no menu, and its own view never moves (the wheel over it goes to the text, a drag in it does
    // nothing). The scroll bars are also held at their start against a move by code.
    rtfLineNumber->setFocusPolicy(Qt::NoFocus);
    rtfLineNumber->setTextInteractionFlags(Qt::NoTextInteraction);
    rtfLineNumber->setContextMenuPolicy(Qt::NoContextMenu);
    rtfLineNumber->viewport()->setCursor(Qt::ArrowCursor);
    rtfLineNumber->viewport()->installEventFilter(this);
    for (QScrollBar* bar : {rtfLineNumber->verticalScrollBar(), rtfLineNumber->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, bar, [bar](int v) {
            if (v != 0) bar->setValue(0);
        });
    QPalette columnPalette = rtfLineNumber->palette();
    columnPalette.setColor(QPalette::Base, syscolors::ThreeDLight());
    rtfLineNumber->setPalette(columnPalette);

    txthtml = new RichTextBox(this);
    // Its lines never wrap, so they always reach past the box: the horizontal bar always shows, and the
    // text's viewport ends at the same place whatever the lines hold.
    txthtml->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette textPalette = txthtml->palette();
    textPalette.setColor(QPalette::Base, syscolors::Window());
    txthtml->setPalette(textPalette);
    txthtml->setMenuShortcuts(menuShortcutKeys());
    txthtml->viewport()->installEventFilter(this);
    // Dropped objects are refused with the drop effect none: nothing is inserted, and the source neither
    // moves nor deletes anything.
    text_box_drops::RefuseEveryDrop(txthtml);
    // The column lies over the text's left edge: when long numbers widen it, the text keeps its place
    // and its lines start right of the column.
    rtfLineNumber->raise();

    cmdDummy = new QPushButton(QStringLiteral("cmdDummy"), this);
    cmdDummy->setGeometry(units::TwipsToPixels(-245760), units::TwipsToPixels(1395), units::TwipsToPixels(1050),
                          units::TwipsToPixels(345));
    cmdDummy->setFocusPolicy(Qt::NoFocus);

    QTextDocument* doc = txthtml->document();
    regions_ = std::make_unique<tag_colouring::RegionTracker>(doc);
    // Format changes (tag colours, the search mark) move no cursor; every insertion or removal moves
    // this one, so its moves are exactly the changes of the text.
    endOfText_ = QTextCursor(doc);
    endOfText_.movePosition(QTextCursor::End);
    connect(doc, &QTextDocument::cursorPositionChanged, this, [this] {
        if (!settingText_) markChanged();
    });

    txthtml->onKeyDown = [this](int& keyCode, int shift) { txthtml_KeyDown(keyCode, shift); };
    txthtml->onKeyPress = [this](int& keyAscii) { txthtml_KeyPress(keyAscii); };
    connect(txthtml, &RichTextBox::keyUp, this, &frmHTMLChild::txthtml_KeyUp);
    connect(txthtml, &RichTextBox::mouseDown, this, &frmHTMLChild::txthtml_MouseDown);
    connect(txthtml, &RichTextBox::mouseMove, this, &frmHTMLChild::txthtml_MouseMove);
    connect(txthtml, &RichTextBox::mouseUp, this, &frmHTMLChild::txthtml_MouseUp);
    connect(txthtml, &RichTextBox::gotFocus, this, &frmHTMLChild::txthtml_GotFocus);
    // Whatever moves the view (a key, the wheel, the scroll bar, a command that puts the caret
    // elsewhere), the column shows the numbers of the lines beside it before anything is drawn.
    // The text box moves its view without the scroll bar's signal when it brings the caret into view;
    // every move of the view asks for a repaint of it, though.
    connect(txthtml, &QPlainTextEdit::updateRequest, this, [this] { LineNumberUpkeep(200); });
}

frmHTMLChild::~frmHTMLChild() {
    // The boxes outlive this window's own members while its children are destroyed: nothing they
    // signal then may reach its handlers.
    txthtml->document()->disconnect(this);
    txthtml->disconnect(this);
}

void frmHTMLChild::setSubWindow(QMdiSubWindow* sub) {
    sub_ = sub;
    if (!sub_) return;
    connect(sub_, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if (!(before & Qt::WindowActive) && (now & Qt::WindowActive)) Form_GotFocus();
    });
}

void frmHTMLChild::BringToTop() {
    if (sub_) {
        sub_->raise();
        if (QMdiArea* area = sub_->mdiArea()) area->setActiveSubWindow(sub_);
    } else {
        raise();
        activateWindow();
    }
}

bool IsUnsavedCaption(const QString& caption) {
    return TrimBlanks(caption) == kUnsavedCaption;
}

QString frmHTMLChild::Caption() const {
    return exact_text::TitleOf(sub_ ? static_cast<const QWidget*>(sub_) : this);
}
void frmHTMLChild::setCaption(const QString& caption) {
    exact_text::SetTitle(this, caption);
    if (sub_) exact_text::SetTitle(sub_, caption);
}

int frmHTMLChild::Left() const {
    return static_cast<int>(units::PixelsToTwips(sub_ ? sub_->x() : x()));
}
int frmHTMLChild::Top() const {
    return static_cast<int>(units::PixelsToTwips(sub_ ? sub_->y() : y()));
}
int frmHTMLChild::Width() const {
    return static_cast<int>(units::PixelsToTwips(sub_ ? sub_->width() : width()));
}
int frmHTMLChild::Height() const {
    return static_cast<int>(units::PixelsToTwips(sub_ ? sub_->height() : height()));
}

void frmHTMLChild::setLeft(int twips) {
    QWidget* w = sub_ ? static_cast<QWidget*>(sub_) : this;
    w->move(units::TwipsToPixels(twips), w->y());
}
void frmHTMLChild::setTop(int twips) {
    QWidget* w = sub_ ? static_cast<QWidget*>(sub_) : this;
    w->move(w->x(), units::TwipsToPixels(twips));
}
void frmHTMLChild::setWidth(int twips) {
    QWidget* w = sub_ ? static_cast<QWidget*>(sub_) : this;
    w->resize(std::max(0, units::TwipsToPixels(twips)), w->height());
}
void frmHTMLChild::setHeight(int twips) {
    QWidget* w = sub_ ? static_cast<QWidget*>(sub_) : this;
    w->resize(w->width(), std::max(0, units::TwipsToPixels(twips)));
}

int frmHTMLChild::ScaleWidth() const {
    return width();
}
int frmHTMLChild::ScaleHeight() const {
    return height();
}

int frmHTMLChild::WindowState() const {
    const QWidget* w = sub_ ? static_cast<const QWidget*>(sub_) : this;
    if (w->isMinimized()) return vbMinimized;
    if (w->isMaximized()) return vbMaximized;
    return vbNormal;
}

void frmHTMLChild::setWindowState(int state) {
    QWidget* w = sub_ ? static_cast<QWidget*>(sub_) : this;
    if (state == vbMinimized)
        w->showMinimized();
    else if (state == vbMaximized)
        w->showMaximized();
    else
        w->showNormal();
}

bool frmHTMLChild::Unload(int unloadMode) {
    closeMode_ = unloadMode;
    const bool closed = sub_ ? sub_->close() : close();
    closeMode_ = vbFormControlMenu;
    return closed;
}

int16_t frmHTMLChild::Slot() const {
    const int n = leadingNumber(Tag);
    return n >= 1 && n <= kEditorSlotCount ? static_cast<int16_t>(n) : int16_t(0);
}

void frmHTMLChild::SetDocumentText(const QString& text, const DocumentFormat& format,
                                   const QList<OtherLineEnd>& otherLineEnds) {
    settingText_ = true;
    txthtml->setDocumentText(DecodedDocument{text, format, otherLineEnds});
    // The markers are found while the text is still one string: no key searches the document for them.
    regions_->seed(tag_colouring::FindMarkerOffsets(text, text.contains(u'\r')));
    settingText_ = false;
}

QString frmHTMLChild::LineNumberText(int first, int count) {
    return line_number_shift::Numbers({first, count});
}

void frmHTMLChild::LineNumberUpkeep(int count) {
    const int first = txthtml->FirstVisibleLine();
    bool isNumber = false;
    const int kept = rtfLineNumber->Tag.toInt(&isNumber);
    if (isNumber && kept == first) return;
    rtfLineNumber->Tag = QString::number(first);
    ShowLineNumbers(first, count);
    LayOutLineNumberColumn();
}

void frmHTMLChild::ShowLineNumbers(int first, int count) {
    using namespace line_number_shift;
    QTextDocument* doc = rtfLineNumber->document();
    const std::optional<Run> shown = shownNumbers(doc);
    const std::optional<Shift> shift = shown ? ShiftBetween(*shown, {first, count}) : std::nullopt;
    QTextCursor c(doc);
    if (!shift) {
        // Replaced in place: a new text for the box would reset far more than its numbers.
        c.select(QTextCursor::Document);
        c.insertText(Numbers({first, count}));
        return;
    }
    // Each step a change of its own, so that the column's layout forgets only the lines it touches.
    if (shift->removeTop > 0) {
        c.setPosition(doc->findBlockByNumber(shift->removeTop).position(), QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    if (shift->removeBottom > 0) {
        c.setPosition(doc->findBlockByNumber(shown->count - shift->removeTop - shift->removeBottom).position());
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    if (!shift->insertTop.isEmpty()) {
        c.setPosition(0);
        c.insertText(shift->insertTop);
    }
    if (!shift->insertBottom.isEmpty()) {
        c.movePosition(QTextCursor::End);
        c.insertText(shift->insertBottom);
    }
}

void frmHTMLChild::LayOutLineNumberColumn() {
    const QScopedValueRollback busy(layingOutColumn_, true);
    QTextDocument* numbers = rtfLineNumber->document();
    const QTextBlock firstNumber = numbers->firstBlock();
    const QTextBlock firstLine = txthtml->document()->findBlockByNumber(txthtml->FirstVisibleLine());
    // The first number starts where the first visible line does (the text has a top margin only while
    // it is scrolled to its start; the column always has it), and the column shows its numbers down to
    // where the text's viewport ends (above its horizontal bar), so every row shown has its number.
    const int top = txthtml->y() + lineTop(txthtml, firstLine) - lineTop(rtfLineNumber, firstNumber);
    const int frame = rtfLineNumber->frameWidth();
    const int textFoot = txthtml->y() + txthtml->viewport()->geometry().bottom() + 1;
    const int height = std::max(0, textFoot + frame - top);

    // The largest number shown: that of the last row starting inside the column.
    const QRect row = rtfLineNumber->cursorRect(QTextCursor(firstNumber));
    const int room = height - 2 * frame - row.top();
    const int rows = row.height() > 0 ? (room + row.height() - 1) / row.height() : 1;
    QTextBlock last = numbers->findBlockByNumber(std::clamp(rows, 1, numbers->blockCount()) - 1);
    if (last.text().isEmpty() && last.previous().isValid()) last = last.previous(); // past the final line feed
    const QString shown = last.text();
    int digits = 0;
    while (digits < shown.size() && shown.at(digits).isDigit())
        ++digits;

    // Room for that number with the column's margin on either side, and never narrower than designed.
    const qreal margin = numbers->documentMargin();
    const int needed = 2 * frame + qCeil(2 * margin + numberWidth(rtfLineNumber, digits));
    const int widening = std::max(0, needed - kColumnWidth);
    rtfLineNumber->setGeometry(kColumnLeft, top, kColumnWidth + widening, height);
    // The text's lines start right of the column, and no part of the text's viewport lies under it: a
    // scroll then moves what the viewport shows instead of drawing all of it again.
    const int columnEnd = kColumnLeft + kColumnWidth + widening;
    txthtml->setLeftMargin(std::max(0, columnEnd - (txthtml->x() + txthtml->frameWidth())));
}

void frmHTMLChild::markChanged() {
    if (EditorStillOpen(this)) EditorSlotFlags[2][Slot()] = 1;
}

// ---- window events

void frmHTMLChild::Form_Load() {
    rtfLineNumber->Tag = QStringLiteral("1");
}

void frmHTMLChild::Form_GotFocus() {
    ActiveEditorIndex = static_cast<int16_t>(leadingNumber(Tag));
}

void frmHTMLChild::Form_Resize() {
    const int slot = leadingNumber(Tag);
    if (slot == 0) {
        // A window that belongs to no slot does not stay; closed once the resize is over.
        QMetaObject::invokeMethod(
            this, [this] { Unload(vbFormCode); }, Qt::QueuedConnection);
        return;
    }
    if (ExitConfirmed) return;
    if (slot < 0) return;
    ActiveEditorIndex = static_cast<int16_t>(slot);
    const int w = ScaleWidth(), h = ScaleHeight();
    txthtml->setGeometry(51, -1, std::max(0, w - 50), std::max(0, h + 2));
    txthtml->update();
    rtfLineNumber->setFontSize(txthtml->FontSize());
    const int first = txthtml->FirstVisibleLine();
    rtfLineNumber->setText(LineNumberText(first, 200));
    rtfLineNumber->Tag = QString::number(first);
    LayOutLineNumberColumn(); // placed for the numbers it now shows
}

void frmHTMLChild::Form_MouseMove(int, int, double, double) {
    const int w = ScaleWidth(), h = ScaleHeight();
    if (txthtml->height() != h + 2) txthtml->resize(txthtml->width(), std::max(0, h + 2));
    if (txthtml->width() != w - 50) txthtml->resize(std::max(0, w - 50), txthtml->height());
}

void frmHTMLChild::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmHTMLChild::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    Form_MouseMove(vb::ButtonsCode(e->buttons()), vb::ShiftCodeOf(e->modifiers()), e->position().x(),
                   e->position().y());
}

bool frmHTMLChild::eventFilter(QObject* watched, QEvent* e) {
    if (watched == rtfLineNumber->viewport()) {
        switch (e->type()) {
        case QEvent::Wheel:
            // Scrolls the text as over the text itself; the column follows it.
            QCoreApplication::sendEvent(txthtml->viewport(), e);
            e->accept(); // passed on up by the text already where it had nothing to scroll
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // Kept from the box, which would scroll itself while a drag leaves it.
            e->accept();
            return true;
        default:
            break;
        }
    }
    if (txthtml && watched == txthtml->viewport()) {
        switch (e->type()) {
        case QEvent::Resize:
            // The text's viewport sets where the column ends, however the box got its new size (the
            // column's own widening resizes it too, from inside the layout).
            if (!layingOutColumn_) LayOutLineNumberColumn();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---- the text's events

void frmHTMLChild::takeActiveSlotIfWholeTagIsNumber() {
    bool isNumber = false;
    const int n = TrimBlanks(Tag).toInt(&isNumber);
    if (isNumber) ActiveEditorIndex = static_cast<int16_t>(n);
}

void frmHTMLChild::txthtml_GotFocus() {
    if (!TrimBlanks(Tag).isEmpty()) ActiveEditorIndex = static_cast<int16_t>(leadingNumber(Tag));
}

void frmHTMLChild::txthtml_MouseDown(int, int, double, double) {
    takeActiveSlotIfWholeTagIsNumber();
    LineNumberUpkeep(200);
}

void frmHTMLChild::txthtml_MouseMove(int, int, double, double) {
    takeActiveSlotIfWholeTagIsNumber();
    LineNumberUpkeep(200);
    mPublic::ResetToolbarButtons();
}

void frmHTMLChild::txthtml_MouseUp(int, int, double x, double y) {
    // The line under the release point: where the press put the caret, also when a tap's press and
    // release came together and the release was handled first (while a strip let events run).
    const QTextCursor at = txthtml->cursorForPosition(QPoint(static_cast<int>(x), static_cast<int>(y)));
    txthtml->Tag = QString::number(at.blockNumber());
    takeActiveSlotIfWholeTagIsNumber();
    LineNumberUpkeep(70);
}

void frmHTMLChild::txthtml_KeyDown(int& keyCode, int) {
    if (keyCode == vb::vbKeyTab) {
        // Blanks instead of a tab character, and the focus stays in the text.
        const int count = Prefs.TabulatorCount;
        if (count >= 0) txthtml->setSelText(QString(count, u' '));
        txthtml->setFocus();
        keyCode = 0;
    }
    LineNumberUpkeep(200);

    // Characters typed next are black (and not bold), whatever the colour of the text around them;
    // selected text turns black itself. Neither is a step of the undo history.
    txthtml->setSelColor(Qt::black);
    if (txthtml->SelLength() == 0) txthtml->setSelBold(false);

    // A key that still reaches a window whose slot is given up marks no other document changed.
    if (EditorStillOpen(this)) {
        EditorSlotFlags[2][Slot()] = 1;
        ActiveEditorIndex = Slot();
    }
}

void frmHTMLChild::txthtml_KeyPress(int& keyAscii) {
    if (keyAscii == 16) keyAscii = 0; // Ctrl+P reaches no text
    LineNumberUpkeep(200);
}

void frmHTMLChild::txthtml_KeyUp(int keyCode, int shift) {
    if (keyCode == vb::vbKeyDelete || keyCode == vb::vbKeyClear) {
        if (txthtml->SelLength() > 0) txthtml->setSelText(QString());
        return;
    }
    LineNumberUpkeep(70);
    colourLeftLine(keyCode, shift);
}

void frmHTMLChild::colourLeftLine(int keyCode, int shift) {
    const tag_colouring::Switches switches = tag_colouring::SwitchesOf(HighlightModes);
    if (!switches.any()) return;
    const int caretLine = txthtml->LineFromChar(-1);
    if (txthtml->SelLength() > 0 || shift == vb::vbShiftMask) return;
    if (!tag_colouring::IsColouringKey(keyCode)) return;
    // As a rule the line the caret was on before: the remembered one; at the top the caret's own.
    int line = caretLine;
    if (caretLine > 1) {
        bool isNumber = false;
        const int remembered = TrimBlanks(txthtml->Tag).toInt(&isNumber);
        if (isNumber) line = remembered;
    }
    tag_colouring::ColourLine(txthtml, line, *regions_, switches, TagColorLevels);
    txthtml->Tag = QString::number(caretLine);
}

// ---- close

void frmHTMLChild::closeEvent(QCloseEvent* e) {
    int cancel = 0;
    Form_QueryUnload(cancel, closeMode_);
    if (cancel) {
        e->ignore();
        return;
    }
    e->accept(); // the window gave its slot up in its close handling
}

// Asks whether to save the changed document and writes it on Yes. False keeps the window open: Cancel,
// a cancelled save dialog, or a write that failed.
bool frmHTMLChild::saveBeforeClose() {
    const int answer = document_files::AskSaveQuestion();
    if (answer == vb::vbCancel) return false;
    if (answer != vb::vbYes) return true;
    QString path = Caption();
    if (IsUnsavedCaption(path)) {
        CommonDialog& dlg = MainWindow().cdgFileSave;
        if (!document_files::ChooseSavePath(dlg, this)) return false;
        path = dlg.FileName;
    }
    if (!document_files::SaveLines(this, path)) return false;
    setCaption(path);
    return true;
}

void frmHTMLChild::Form_QueryUnload(int& cancel, int) {
    // Closed already: the slot may be another document's by now.
    if (!EditorStillOpen(this)) return;
    const int16_t slot = Slot();
    ActiveEditorIndex = slot;
    if (EditorSlotFlags[2][slot] == 0) {
        EditorSlotFlags[1][slot] = 0;
    } else {
        BringToTop(); // show which document the question is about
        if (saveBeforeClose()) {
            EditorSlotFlags[1][slot] = 0;
            EditorSlotFlags[2][slot] = 0;
        } else {
            cancel = 1;
        }
    }
    // A window that stays keeps its slot in use, taken back before the open-files list is rebuilt (the
    // exit sequence freed it before asking), so that the list counts it.
    if (cancel && slot > 0) EditorSlotFlags[1][slot] = 1;
    // A window that closes gives its slot up now. Keys and clicks that arrive while the rest of its close
    // lets events run wait for the window that is active after it, as they would after the close.
    std::optional<vb::HoldUserInput> hold;
    if (!cancel) {
        EditorWindowSlots[slot].clear();
        hold.emplace();
    }
    RefreshOpenFilesTree();
    PickActiveEditor();
    if (cancel && slot > 0) ActiveEditorIndex = slot; // and it stays the active editor
}

// ---- creation

namespace {

// A new window's place: its step of the cascade inside the free work area that Arrange fills, counted by
// its slot, so that windows in other slots keep other places and a window that takes a freed slot goes
// where the closed one was. The area is never taken larger than the one the main window shows (with a
// tall title bar the rule's frame allowance is too small), so that no new window needs a scroll bar.
void PlaceInFreeWorkArea(QMdiSubWindow* sub, int16_t slot) {
    const mdiMain& m = MainWindow();
    window_arrangement::WorkArea area = m.FreeWorkArea(window_arrangement::Layout::Arrange);
    const QSize shown = m.mdiArea->contentsRect().size();
    area.width = std::min(area.width, static_cast<int>(units::PixelsToTwips(shown.width())));
    area.height = std::min(area.height, static_cast<int>(units::PixelsToTwips(shown.height())));
    const window_arrangement::Position p =
        window_arrangement::CascadePlace(area, static_cast<int>(units::PixelsToTwips(sub->width())),
                                         static_cast<int>(units::PixelsToTwips(sub->height())), slot - 1);
    sub->move(units::TwipsToPixels(p.left), units::TwipsToPixels(p.top));
}

} // namespace

frmHTMLChild* CreateEditorWindow(int16_t slot) {
    auto* w = new frmHTMLChild();
    w->Tag = vb::Str(slot);
    EditorWindowSlots[slot] = w;
    QMdiArea* area = MainWindow().mdiArea;
    QMdiSubWindow* sub = area->addSubWindow(w);
    w->setSubWindow(sub);
    w->Form_Load();
    // The area's own inner size: its viewport is not laid out yet while the main window is hidden
    // (the command line's document opens during the load, before the first show).
    const QSize room = area->contentsRect().size();
    if (room.width() > 200 && room.height() > 150)
        sub->resize(room.width() * 3 / 4, room.height() * 3 / 4);
    else
        sub->resize(640, 480);
    PlaceInFreeWorkArea(sub, slot);
    sub->show();
    return w;
}
