#pragma once
// Modal message boxes with the system's button and icon codes. Tests script the answers
// and read back what was asked.
#include <QList>
#include <QString>
#include <functional>

namespace vb {
enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
} // namespace vb

// Shows the message and returns the button chosen (vb::vbOK ...). A closed box counts as its
// cancel button (Cancel, or No for Yes/No, or OK for OK only).
int MsgBox(const QString& prompt, int style = vb::vbOKOnly, const QString& title = QString());

namespace msgbox_seam {

struct Shown {
    QString prompt;
    int style = 0;
    QString title;
    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0x70; }
};

// While scripted, MsgBox shows nothing: it records each call and returns the next queued
// answer, or the box's first button when the queue is empty.
void BeginScript();
void EndScript();
bool IsScripted();
void QueueAnswer(int answer);
// Runs after a scripted box has been recorded and before it answers: what the user does while a real
// box waits in its own event loop. Cleared with the script.
void WhileShown(std::function<void(const Shown&)> action);
QList<Shown>& History();
void Clear();

} // namespace msgbox_seam
