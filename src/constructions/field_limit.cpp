#include "constructions/field_limit.h"

#include "platform/cp1252.h"
#include "platform/msgbox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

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

FieldLimit::FieldLimit(QLineEdit* box, int widthBytes, const QString& messageTitle)
    : QObject(box), line_(box), width_(widthBytes), title_(messageTitle) {
    accepted_ = box->text();
    acceptedCaret_ = box->cursorPosition();
    connect(box, &QLineEdit::textChanged, this, [this] { changed(); });
    connect(box, &QLineEdit::cursorPositionChanged, this, [this] { caretMoved(); });
}

FieldLimit::FieldLimit(QPlainTextEdit* box, int widthBytes, const QString& messageTitle)
    : QObject(box), plain_(box), width_(widthBytes), title_(messageTitle) {
    accepted_ = box->toPlainText();
    acceptedCaret_ = box->textCursor().position();
    connect(box, &QPlainTextEdit::textChanged, this, [this] { changed(); });
    connect(box, &QPlainTextEdit::cursorPositionChanged, this, [this] { caretMoved(); });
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
    restore();
    MsgBox(refusal, vb::vbOKOnly | vb::vbInformation, title_);
}

void FieldLimit::load(const QString& text) {
    accepted_ = text;
    acceptedCaret_ = 0;
    restore();
}

void FieldLimit::restore() {
    restoring_ = true;
    if (line_) {
        line_->setText(accepted_);
        line_->setCursorPosition(acceptedCaret_);
    } else {
        plain_->setPlainText(accepted_);
        QTextCursor c = plain_->textCursor();
        c.setPosition(qBound(0, acceptedCaret_, static_cast<int>(accepted_.size())));
        plain_->setTextCursor(c);
    }
    restoring_ = false;
}

} // namespace constructions
