#include "platform/msgbox.h"

#include "platform/exact_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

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
} // namespace

int MsgBox(const QString& prompt, int style, const QString& title) {
    const QString caption = title.isEmpty() ? QStringLiteral("glyphweaver") : title;
    if (g_scripted) {
        g_shown.append({prompt, style, caption});
        // Copies: the action may show boxes of its own, or set another action.
        if (const auto action = g_whileShown) action(msgbox_seam::Shown(g_shown.last()));
        return g_answers.isEmpty() ? firstButton(style & 0x0F) : g_answers.dequeue();
    }
    QMessageBox box(QApplication::activeWindow());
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
