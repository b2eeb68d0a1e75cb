#include "platform/rich_text_box.h"

#include "platform/atomic_file.h"
#include "platform/regular_file.h"
#include "platform/vb_events.h"

#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

RichTextBox::RichTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setTabChangesFocus(false);
    setUndoRedoEnabled(true);
    Format = NewDocumentFormat();
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int pos, int removed, int added) { keepLineEndsAfterSplit(pos, removed, added); });
}

// The user state of a line holds the line end after it. The text document keeps a joined line's state
// from its last part (the end the joined line now has), but a split line's state stays in its first
// part: the line end it stood for now ends the last part and moves there, and the line ends inserted in
// between are the document's own. The typed line end removed again so gives back the kind the line had.
void RichTextBox::keepLineEndsAfterSplit(int pos, int removed, int added) {
    if (!otherLineEnds_) return;
    QTextDocument* doc = document();
    QTextBlock first = doc->findBlock(pos);
    const QTextBlock last = doc->findBlock(pos + added);
    if (!first.isValid() || !last.isValid() || first == last) return;
    // A change of formats alone reports the same length removed and added, and leaves every line's
    // revision behind the document's; a text change marks the lines it made with the document's.
    if (removed == added) {
        bool edited = false;
        for (QTextBlock b = first; b.isValid() && !edited; b = b.next()) {
            edited = b.revision() == doc->revision();
            if (b == last) break;
        }
        if (!edited) return;
    }
    QTextBlock end = last;
    end.setUserState(first.userState());
    for (QTextBlock b = first; b.isValid() && b != last; b = b.next())
        b.setUserState(-1);
}

LineEnd RichTextBox::lineEndAfter(const QTextBlock& b) const {
    const int state = b.userState();
    return state >= 0 && state < kLineEndKinds ? static_cast<LineEnd>(state) : Format.lineEnd;
}

void RichTextBox::setDocumentText(const DecodedDocument& d) {
    otherLineEnds_ = false;
    setPlainText(d.text);
    Format = d.format;
    QTextDocument* doc = document();
    for (const OtherLineEnd& e : d.otherLineEnds) {
        QTextBlock b = doc->findBlockByNumber(e.line);
        if (b.isValid()) b.setUserState(static_cast<int>(e.end));
    }
    otherLineEnds_ = !d.otherLineEnds.isEmpty();
}

QString RichTextBox::Text() const {
    // The raw text keeps non-breaking spaces; paragraph separators become line ends.
    QString t = document()->toRawText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}

void RichTextBox::setText(const QString& text) {
    otherLineEnds_ = false;
    setPlainText(text);
}

int RichTextBox::SelStart() const {
    return textCursor().selectionStart();
}

void RichTextBox::setSelStart(int pos) {
    QTextCursor c = textCursor();
    c.setPosition(qBound(0, pos, document()->characterCount() - 1));
    setTextCursor(c);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(int length) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int end = qBound(0, start + qMax(0, length), document()->characterCount() - 1);
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const {
    QString t = textCursor().selectedText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}

void RichTextBox::setSelText(const QString& text) {
    QTextCursor c = textCursor();
    c.insertText(text);
    setTextCursor(c);
}

QColor RichTextBox::SelColor() const {
    const QTextCursor c = textCursor();
    const QBrush b = c.charFormat().foreground();
    return b.style() == Qt::NoBrush ? palette().color(QPalette::Text) : b.color();
}

void RichTextBox::setSelColor(const QColor& col) {
    QTextCursor c = textCursor();
    ColorRange(c.selectionStart(), c.selectionEnd() - c.selectionStart(), col);
}

bool RichTextBox::SelBold() const {
    return textCursor().charFormat().fontWeight() >= QFont::Bold;
}

void RichTextBox::setSelBold(bool on) {
    QTextCursor c = textCursor();
    BoldRange(c.selectionStart(), c.selectionEnd() - c.selectionStart(), on);
}

// The characters [start, start + length) that exist, as a cursor of their own; null when there are none.
static QTextCursor rangeCursor(QTextDocument* doc, int start, int length) {
    const int end = doc->characterCount() - 1;
    start = qMax(0, start);
    if (length <= 0 || start >= end) return QTextCursor();
    QTextCursor c(doc);
    c.setPosition(start);
    c.setPosition(qMin(start + length, end), QTextCursor::KeepAnchor);
    return c;
}

void RichTextBox::ColorRange(int start, int length, const QColor& col) {
    QTextCursor c = rangeCursor(document(), start, length);
    if (c.isNull()) return;
    QTextCharFormat f;
    f.setForeground(col);
    c.mergeCharFormat(f);
}

void RichTextBox::BoldRange(int start, int length, bool on) {
    QTextCursor c = rangeCursor(document(), start, length);
    if (c.isNull()) return;
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    c.mergeCharFormat(f);
}

void RichTextBox::setFontName(const QString& name) {
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void RichTextBox::setFontSize(double points) {
    if (points <= 0) return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

void RichTextBox::setLeftMargin(int pixels) {
    // Each change lays the whole text out again: set only when it differs.
    if (pixels != LeftMargin()) setViewportMargins(std::max(0, pixels), 0, 0, 0);
}

int RichTextBox::Find(const QString& text, int start, int end, int options) {
    if (text.isEmpty()) return -1;
    QTextDocument::FindFlags flags;
    if (options & rtf::rtfMatchCase) flags |= QTextDocument::FindCaseSensitively;
    if (options & rtf::rtfWholeWord) flags |= QTextDocument::FindWholeWords;
    QTextCursor from(document());
    from.setPosition(qBound(0, start, document()->characterCount() - 1));
    const QTextCursor hit = document()->find(text, from, flags);
    if (hit.isNull()) return -1;
    if (end >= 0 && hit.selectionEnd() > end) return -1;
    if (!(options & rtf::rtfNoHighlight)) setTextCursor(hit);
    return hit.selectionStart();
}

int RichTextBox::LineFromChar(int charIndex) const {
    const int pos = charIndex < 0 ? textCursor().position() : charIndex;
    const QTextBlock b = document()->findBlock(pos);
    return b.isValid() ? b.blockNumber() : document()->blockCount() - 1;
}

int RichTextBox::LineIndex(int line) const {
    const int l = line < 0 ? textCursor().blockNumber() : line;
    const QTextBlock b = document()->findBlockByNumber(l);
    return b.isValid() ? b.position() : -1;
}

int RichTextBox::LineLength(int charIndex) const {
    const int pos = charIndex < 0 ? textCursor().position() : charIndex;
    const QTextBlock b = document()->findBlock(pos);
    return b.isValid() ? b.length() - 1 : 0;
}

int RichTextBox::LineCount() const {
    return document()->blockCount();
}

int RichTextBox::FirstVisibleLine() const {
    return firstVisibleBlock().blockNumber();
}

void RichTextBox::setHideSelection(bool hide) {
    // A hidden selection keeps its place but is not highlighted.
    QPalette p = palette();
    if (hide) {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
    } else {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(p);
}

bool RichTextBox::LoadFile(const QString& path, QString* error) {
    QByteArray bytes;
    if (!regular_file::ReadAll(path, bytes, error)) return false;
    setDocumentText(DecodeDocument(bytes));
    return true;
}

QString RichTextBox::UnencodableCharacters() const {
    if (Format.encoding != DocumentFormat::Encoding::Windows1252) return QString();
    return Unencodable(document()->toRawText(), Format);
}

bool RichTextBox::SaveFile(const QString& path, QString* error, bool finalLineEnd) {
    // One copy of the text (block separators U+2029), encoded and written a piece at a time.
    const QString raw = document()->toRawText();
    const QString refused = Unencodable(raw, Format);
    if (!refused.isEmpty()) {
        if (error) *error = QStringLiteral("The document's character set cannot hold %1.").arg(refused);
        return false;
    }
    const auto write = [&](QIODevice& dev) {
        constexpr qsizetype kPiece = 1 << 20;
        DocumentEncoder enc(Format);
        QByteArray buf;
        buf.reserve(std::min<qsizetype>(4 * kPiece, 4 * raw.size()) + 16); // a small page wants no 4 MiB
        const auto flush = [&] {
            if (dev.write(buf) != buf.size()) return false;
            buf.resize(0);
            return true;
        };
        enc.appendMark(buf);
        QTextBlock b = document()->begin();
        const qsizetype n = raw.size();
        qsizetype from = 0;
        for (;;) {
            const qsizetype sep = raw.indexOf(QChar::ParagraphSeparator, from);
            const qsizetype end = sep < 0 ? n : sep;
            while (from < end) {
                const qsizetype take = std::min(end - from, kPiece);
                enc.appendText(QStringView(raw).mid(from, take), buf);
                from += take;
                if (buf.size() >= kPiece && !flush()) return false;
            }
            if (sep < 0) break;
            enc.appendLineEnd(otherLineEnds_ ? lineEndAfter(b) : Format.lineEnd, buf);
            if (otherLineEnds_) b = b.next();
            from = sep + 1;
            if (buf.size() >= kPiece && !flush()) return false;
        }
        if (finalLineEnd && !raw.endsWith(QChar::ParagraphSeparator)) enc.appendLineEnd(Format.lineEnd, buf);
        return flush();
    };
    return atomic_file::ReplaceDocument(path, write, error);
}

bool RichTextBox::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QKeySequence seq(k->keyCombination());
        for (const QKeySequence& s : menuShortcuts_) {
            if (s.matches(seq) == QKeySequence::ExactMatch) {
                e->ignore(); // the menu's shortcut runs instead of the control's own
                return false;
            }
        }
    }
    return QPlainTextEdit::event(e);
}

void RichTextBox::keyPressEvent(QKeyEvent* e) {
    if (onKeyDown) {
        // A key without a code of its own ("<", ";" ...) arrives as 0: only a code the handler set to 0
        // swallows the key.
        const int original = vb::KeyCodeOf(e);
        int code = original;
        onKeyDown(code, vb::ShiftCodeOf(e->modifiers()));
        if (code == 0 && original != 0) {
            e->accept();
            return;
        }
    }
    if (onKeyPress && !e->text().isEmpty()) {
        int ascii = e->text().at(0).unicode();
        onKeyPress(ascii);
        if (ascii == 0) {
            e->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(e);
}

void RichTextBox::keyReleaseEvent(QKeyEvent* e) {
    QPlainTextEdit::keyReleaseEvent(e);
    emit keyUp(vb::KeyCodeOf(e), vb::ShiftCodeOf(e->modifiers()));
}

void RichTextBox::mousePressEvent(QMouseEvent* e) {
    QPlainTextEdit::mousePressEvent(e);
    emit mouseDown(vb::ButtonCode(e->button()), vb::ShiftCodeOf(e->modifiers()), e->position().x(), e->position().y());
}

void RichTextBox::mouseMoveEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseMoveEvent(e);
    emit mouseMove(vb::ButtonsCode(e->buttons()), vb::ShiftCodeOf(e->modifiers()), e->position().x(),
                   e->position().y());
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* e) {
    QPlainTextEdit::mouseReleaseEvent(e);
    emit mouseUp(vb::ButtonCode(e->button()), vb::ShiftCodeOf(e->modifiers()), e->position().x(), e->position().y());
}

void RichTextBox::focusInEvent(QFocusEvent* e) {
    QPlainTextEdit::focusInEvent(e);
    emit gotFocus();
}

void RichTextBox::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    emit lostFocus();
}
