#include "constructions/field_limit.h"

#include "platform/cp1252.h"
#include "platform/msgbox.h"
#include "platform/text_box_drops.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>

namespace constructions {

QString ToStoredText(const QString& boxText) {
    QString s = ToBoxText(boxText);
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

QString ToBoxText(const QString& stored) {
    QString s = stored;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

int FieldBytes(const QString& boxText) {
    return static_cast<int>(ToStoredText(boxText).size());
}

QString UnstorableCharacters(const QString& text) {
    QString out = cp1252::unencodable(text);
    // The box's own line ends are stored as CR LF.
    out.remove(QChar(0x2029));
    out.remove(QChar(0x2028));
    return out;
}

QString FieldLimit::Refusal(const QString& boxText, int widthBytes) {
    const QString bad = UnstorableCharacters(boxText);
    if (!bad.isEmpty())
        return QStringLiteral("These characters cannot be stored and were not taken: %1").arg(cp1252::quoted(bad));
    const int bytes = FieldBytes(boxText);
    if (bytes > widthBytes)
        return QStringLiteral("The text was not taken: this field holds at most %1 characters (a line end counts "
                              "as 2), and the text would need %2.")
            .arg(widthBytes)
            .arg(bytes);
    return QString();
}

namespace {
// A one-line box refuses an edit through its validator: the box then takes back exactly that edit and
// drops it from its undo history, where an undo of its own would take back the typing grouped with it
// and leave the refused edit to redo.
class FieldValidator : public QValidator {
public:
    FieldValidator(int widthBytes, QString* refusal, QObject* parent)
        : QValidator(parent), width_(widthBytes), refusal_(refusal) {}
    State validate(QString& input, int&) const override {
        *refusal_ = FieldLimit::Refusal(input, width_);
        return refusal_->isEmpty() ? Acceptable : Invalid;
    }

private:
    int width_;
    QString* refusal_;
};
} // namespace

FieldLimit::FieldLimit(QLineEdit* box, int widthBytes, const QString& messageTitle)
    : QObject(box), line_(box), width_(widthBytes), title_(messageTitle) {
    accepted_ = box->text();
    acceptedCaret_ = box->cursorPosition();
    box->setValidator(new FieldValidator(widthBytes, &lineRefusal_, this));
    refuseDropsItCannotStore(box);
    // Told while the box is still taking the edit back: the message follows once it has.
    connect(box, &QLineEdit::inputRejected, this, [this] {
        if (restoring_ || lineRefusal_.isEmpty()) return;
        QMetaObject::invokeMethod(
            this, [this, why = lineRefusal_] { MsgBox(why, vb::vbOKOnly | vb::vbInformation, title_); },
            Qt::QueuedConnection);
    });
    connect(box, &QLineEdit::textChanged, this, [this] { changed(); });
    connect(box, &QLineEdit::cursorPositionChanged, this, [this] { caretMoved(); });
}

FieldLimit::FieldLimit(QPlainTextEdit* box, int widthBytes, const QString& messageTitle)
    : QObject(box), plain_(box), width_(widthBytes), title_(messageTitle) {
    accepted_ = box->toPlainText();
    acceptedCaret_ = box->textCursor().position();
    refuseDropsItCannotStore(box);
    connect(box, &QPlainTextEdit::textChanged, this, [this] { changed(); });
    connect(box, &QPlainTextEdit::cursorPositionChanged, this, [this] { caretMoved(); });
}

void FieldLimit::refuseDropsItCannotStore(QWidget* box) {
    // Where it lands changes neither the count nor the characters.
    text_box_drops::SetRefusal(
        box, [this](const QString& dropped) { return !Refusal(text() + ToBoxText(dropped), width_).isEmpty(); });
}

QString FieldLimit::text() const {
    return line_ ? line_->text() : plain_->toPlainText();
}

void FieldLimit::caretMoved() {
    if (restoring_) return;
    // Only a caret move on accepted text is a place to come back to.
    if (text() == accepted_) acceptedCaret_ = line_ ? line_->cursorPosition() : plain_->textCursor().position();
}

void FieldLimit::changed() {
    if (restoring_) return;
    const QString now = text();
    const QString refusal = Refusal(now, width_);
    if (refusal.isEmpty()) {
        accepted_ = now;
        acceptedCaret_ = line_ ? line_->cursorPosition() : plain_->textCursor().position();
        return;
    }
    takeBack();
    MsgBox(refusal, vb::vbOKOnly | vb::vbInformation, title_);
}

void FieldLimit::load(const QString& text) {
    accepted_ = text;
    acceptedCaret_ = 0;
    restoring_ = true;
    // A new text: what was typed before is no longer there to undo.
    if (line_)
        line_->setText(accepted_);
    else
        plain_->setPlainText(accepted_);
    restoring_ = false;
    putCaretBack();
}

namespace {
// The part of now that differs from wanted, as [from, from + length) of now, and what takes its place.
struct Difference {
    int from = 0;
    int length = 0;
    QString replacement;
};
Difference differenceTo(const QString& now, const QString& wanted) {
    qsizetype head = 0;
    const qsizetype shorter = std::min(now.size(), wanted.size());
    while (head < shorter && now[head] == wanted[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && now[now.size() - 1 - tail] == wanted[wanted.size() - 1 - tail])
        ++tail;
    return {int(head), int(now.size() - head - tail), wanted.mid(head, wanted.size() - head - tail)};
}
} // namespace

void FieldLimit::takeBack() {
    restoring_ = true;
    // The box's own undo takes the refused edit back and keeps the history before it. It may take more
    // with it (typing that it groups with the refused key): that part comes back as an edit of its own,
    // which undoes like the typing it stands for.
    if (line_) {
        // Only a text the validator could not stop comes here (one put in by code).
        if (line_->isUndoAvailable()) line_->undo();
        if (line_->text() != accepted_) {
            const Difference d = differenceTo(line_->text(), accepted_);
            line_->setSelection(d.from, d.length);
            line_->insert(d.replacement);
            if (line_->text() != accepted_) line_->setText(accepted_); // never left refused
        }
    } else {
        QTextDocument* doc = plain_->document();
        if (doc->isUndoAvailable()) doc->undo();
        if (plain_->toPlainText() != accepted_) {
            const Difference d = differenceTo(plain_->toPlainText(), accepted_);
            QTextCursor c(doc);
            c.setPosition(d.from);
            c.setPosition(d.from + d.length, QTextCursor::KeepAnchor);
            c.insertText(d.replacement);
            if (plain_->toPlainText() != accepted_) plain_->setPlainText(accepted_);
        }
        // Redo would only bring the refused edit back.
        doc->clearUndoRedoStacks(QTextDocument::RedoStack);
    }
    restoring_ = false;
    putCaretBack();
}

void FieldLimit::putCaretBack() {
    restoring_ = true;
    if (line_) {
        line_->setCursorPosition(acceptedCaret_);
    } else {
        QTextCursor c = plain_->textCursor();
        c.setPosition(qBound(0, acceptedCaret_, static_cast<int>(accepted_.size())));
        plain_->setTextCursor(c);
    }
    restoring_ = false;
}

} // namespace constructions
