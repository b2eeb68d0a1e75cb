#include "platform/msgbox.h"

#include "platform/exact_text.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace {
bool g_scripted = false;
QQueue<int> g_answers;
QList<msgbox_seam::Shown> g_shown;
std::function<void(const msgbox_seam::Shown&)> g_whileShown;

int firstButton(int buttons) {
    switch (buttons) {
    case vb::vbOKCancel:
        return vb::vbOK;
    case vb::vbAbortRetryIgnore:
        return vb::vbAbort;
    case vb::vbYesNoCancel:
    case vb::vbYesNo:
        return vb::vbYes;
    case vb::vbRetryCancel:
        return vb::vbRetry;
    default:
        return vb::vbOK;
    }
}

// The width a box needs for the window frame to show its whole title. Qt sizes a box by its text and
// allows only its own font's measure of the title plus 50 pixels, while the window manager draws the title
// in its own, often bold, font between the frame's buttons, so a long title would be cut short. Measured
// with the bold application and title fonts, whichever is wider.
int TitleRoom(const QWidget* box) {
    const QString title = exact_text::TitleOf(box);
    int text = 0;
    int line = 0;
    for (QFont font : {box->font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
        font.setBold(true);
        const QFontMetrics fm(font);
        text = std::max(text, fm.horizontalAdvance(title));
        line = std::max(line, fm.height());
    }
    // Four buttons (window menu, minimise, maximise, close; some frames add them to every window), each
    // about as wide as the title bar is high, and a margin at either end of the title.
    const int buttons = 4 * (line + 8);
    const int margins = 2 * line;
    return text + buttons + margins;
}

class TitledMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        // Qt sizes the box and places it over its owner; widened, it is placed again for its new width.
        QMessageBox::showEvent(e);
        if (widenForTitle() && !e->spontaneous() && !testAttribute(Qt::WA_Moved)) {
            adjustPosition(parentWidget());
            setAttribute(Qt::WA_Moved, false); // still no position of the user's
        }
    }

    bool event(QEvent* e) override {
        // Qt sizes the box again at each layout request (a change of its font or style, among others).
        const bool handled = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest && isVisible()) widenForTitle();
        return handled;
    }

private:
    // Widens the box to the room its title needs, no wider than the screen; the text takes the new width
    // (wrapped lines rewrap) and the height follows it.
    bool widenForTitle() {
        int room = TitleRoom(this);
        if (const QScreen* s = screen())
            room = std::min(room, s->availableGeometry().width() - (frameGeometry().width() - width()));
        QLayout* grid = layout();
        if (!grid || width() >= room) return false;
        grid->activate();
        const int height =
            grid->hasHeightForWidth() ? grid->totalHeightForWidth(room) : grid->totalMinimumSize().height();
        setFixedSize(room, height);
        return true;
    }
};

} // namespace

int MsgBox(const QString& prompt, int style, const QString& title) {
    const QString caption = title.isEmpty() ? QStringLiteral("glyphweaver") : title;
    if (g_scripted) {
        g_shown.append({prompt, style, caption});
        // Copies: the action may show boxes of its own, or set another action.
        if (const auto action = g_whileShown) action(msgbox_seam::Shown(g_shown.last()));
        return g_answers.isEmpty() ? firstButton(style & 0x0F) : g_answers.dequeue();
    }
    TitledMessageBox box(QApplication::activeWindow());
    box.setWindowFlag(Qt::WindowStaysOnTopHint); // above the topmost tool windows (quickbar, search, memo pad)
    exact_text::SetTitle(&box, caption);
    // The messages are plain text: a file name that looks like markup is shown as it is.
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);
    switch (style & 0x70) {
    case vb::vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vb::vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vb::vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vb::vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct B {
        QMessageBox::StandardButton qt;
        int vb;
    };
    QList<B> buttons;
    int escape = vb::vbOK;
    switch (style & 0x0F) {
    case vb::vbOKCancel:
        buttons = {{QMessageBox::Ok, vb::vbOK}, {QMessageBox::Cancel, vb::vbCancel}};
        escape = vb::vbCancel;
        break;
    case vb::vbAbortRetryIgnore:
        buttons = {
            {QMessageBox::Abort, vb::vbAbort}, {QMessageBox::Retry, vb::vbRetry}, {QMessageBox::Ignore, vb::vbIgnore}};
        escape = vb::vbAbort;
        break;
    case vb::vbYesNoCancel:
        buttons = {{QMessageBox::Yes, vb::vbYes}, {QMessageBox::No, vb::vbNo}, {QMessageBox::Cancel, vb::vbCancel}};
        escape = vb::vbCancel;
        break;
    case vb::vbYesNo:
        buttons = {{QMessageBox::Yes, vb::vbYes}, {QMessageBox::No, vb::vbNo}};
        escape = vb::vbNo;
        break;
    case vb::vbRetryCancel:
        buttons = {{QMessageBox::Retry, vb::vbRetry}, {QMessageBox::Cancel, vb::vbCancel}};
        escape = vb::vbCancel;
        break;
    default:
        buttons = {{QMessageBox::Ok, vb::vbOK}};
        break;
    }
    for (const B& b : buttons)
        box.addButton(b.qt);
    box.setDefaultButton((style & vb::vbDefaultButton2) && buttons.size() > 1 ? buttons[1].qt : buttons.first().qt);
    for (const B& b : buttons)
        if (b.vb == escape) box.setEscapeButton(b.qt);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const B& b : buttons)
        if (clicked == box.button(b.qt)) return b.vb;
    return escape;
}

namespace msgbox_seam {
void BeginScript() {
    g_scripted = true;
    g_answers.clear();
    g_shown.clear();
    g_whileShown = nullptr;
}
void EndScript() {
    g_scripted = false;
    g_answers.clear();
    g_whileShown = nullptr;
}
bool IsScripted() {
    return g_scripted;
}
void QueueAnswer(int answer) {
    g_answers.enqueue(answer);
}
void WhileShown(std::function<void(const Shown&)> action) {
    g_whileShown = std::move(action);
}
QList<Shown>& History() {
    return g_shown;
}
void Clear() {
    g_answers.clear();
    g_shown.clear();
    g_whileShown = nullptr;
}
} // namespace msgbox_seam
