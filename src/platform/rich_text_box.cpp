#include "platform/rich_text_box.h"

#include "platform/atomic_file.h"
#include "platform/layout_release.h"
#include "platform/line_ends.h"
#include "platform/line_runs.h"
#include "platform/regular_file.h"
#include "platform/text_marks.h"
#include "platform/vb_events.h"

#include <QFile>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

RichTextBox::RichTextBox(QWidget* parent) : PlainTextBox(parent) {
    auto* doc = new QTextDocument(this);
    doc->setDocumentLayout(new MarkedTextLayout(doc));
    setDocument(doc);
    // Lines never wrap, so they are laid out without a width: the viewport is empty while the wrap mode
    // is set. The box's width then changes nothing of the layout, and resizeEvent need not lay every line
    // of a large document out again when the window or the line-number column changes the width.
    const QSize viewportSize = viewport()->size();
    viewport()->resize(0, viewportSize.height());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    viewport()->resize(viewportSize);
    horizontalScrollBar()->setValue(0); // the empty viewport scrolled the caret into view
    setWordWrapMode(QTextOption::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setTabChangesFocus(false);
    setUndoRedoEnabled(true);
    Format = NewDocumentFormat();
    marks_ = new TextMarks(document(), this);
    layoutRelease_ = new LayoutRelease(document());
    // Every move of the view asks for a repaint, also one that brings the caret into view without the
    // scroll bar's signal; several moves may come before one drawing (a held key).
    connect(this, &QPlainTextEdit::updateRequest, this, &RichTextBox::notePassedLines);
}

void RichTextBox::notePassedLines() {
    const int first = firstVisibleBlock().blockNumber();
    const int rows = viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 1;
    layoutRelease_->passed(first, first + std::max(rows, shownLines_) + 1);
}

void RichTextBox::paintEvent(QPaintEvent* e) {
    QPlainTextEdit::paintEvent(e);
    // The lines in view, as the drawing just laid them out.
    QTextBlock b = firstVisibleBlock();
    if (!b.isValid()) return;
    const int first = b.blockNumber();
    qreal top = blockBoundingGeometry(b).translated(contentOffset()).top();
    int count = 0;
    for (; b.isValid() && top < viewport()->height(); b = b.next(), ++count)
        top += blockBoundingRect(b).height();
    shownLines_ = count;
    layoutRelease_->shown(first, first + std::max(0, count - 1));
}

void RichTextBox::setDocumentText(const DecodedDocument& d) {
    marks_->clear();
    setPlainText(d.text);
    Format = d.format;
    loadedLines_.clear();
    loadedOtherEnds_.clear();
    if (d.otherLineEnds.isEmpty()) return;
    loadedLines_ = line_ends::LineHashes(d.text);
    loadedOtherEnds_ = d.otherLineEnds;
}

QString RichTextBox::Text() const {
    // The raw text keeps non-breaking spaces; paragraph separators become line ends.
    QString t = document()->toRawText();
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}

void RichTextBox::setText(const QString& text) {
    marks_->clear();
    loadedLines_.clear();
    loadedOtherEnds_.clear();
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

namespace {
TextMarks::Mark colourMark(const QColor& c) {
    TextMarks::Mark m;
    m.colour = c.rgb();
    m.coloured = true;
    return m;
}
TextMarks::Mark boldMark(bool on) {
    TextMarks::Mark m;
    m.bold = on ? 1 : 0;
    return m;
}
} // namespace

QTextCharFormat RichTextBox::CharFormatAt(int pos) const {
    const TextMarks::Mark m = marks_->at(pos);
    QTextCharFormat f;
    if (m.coloured) f.setForeground(QColor::fromRgb(m.colour));
    if (m.bold >= 0) f.setFontWeight(m.bold ? QFont::Bold : QFont::Normal);
    return f;
}

// The selection's first character, or with nothing selected the one before the caret.
static int markedCharacter(const QTextCursor& c) {
    return c.hasSelection() ? c.selectionStart() : c.position() - 1;
}

QColor RichTextBox::SelColor() const {
    const TextMarks::Mark m = marks_->at(markedCharacter(textCursor()));
    return m.coloured ? QColor::fromRgb(m.colour) : palette().color(QPalette::Text);
}

void RichTextBox::setSelColor(const QColor& col) {
    const QTextCursor c = textCursor();
    if (c.hasSelection())
        ColorRange(c.selectionStart(), c.selectionEnd() - c.selectionStart(), col);
    else
        marks_->setTyping(c.position(), colourMark(col));
}

bool RichTextBox::SelBold() const {
    return marks_->at(markedCharacter(textCursor())).bold == 1;
}

void RichTextBox::setSelBold(bool on) {
    const QTextCursor c = textCursor();
    if (c.hasSelection())
        BoldRange(c.selectionStart(), c.selectionEnd() - c.selectionStart(), on);
    else
        marks_->setTyping(c.position(), boldMark(on));
}

void RichTextBox::ColorRange(int start, int length, const QColor& col) {
    marks_->apply({TextMarks::Change{start, length, colourMark(col)}});
}

void RichTextBox::BoldRange(int start, int length, bool on) {
    marks_->apply({TextMarks::Change{start, length, boldMark(on)}});
}

void RichTextBox::ColorRanges(const QList<ColouredRange>& ranges) {
    QList<TextMarks::Change> changes;
    changes.reserve(ranges.size());
    for (const ColouredRange& r : ranges)
        changes.append(TextMarks::Change{r.start, r.length, colourMark(r.colour)});
    marks_->apply(changes);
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
    if (pixels != LeftMargin()) setViewportMargins(std::max(0, pixels), 0, 0, 0);
}

void RichTextBox::resizeEvent(QResizeEvent* e) {
    if (lineWrapMode() != QPlainTextEdit::NoWrap || e->oldSize().width() == e->size().width()) {
        QPlainTextEdit::resizeEvent(e);
        return;
    }
    // Unwrapped lines keep their layout at any width: only the scroll bars follow the new size.
    QResizeEvent sameWidth(e->size(), QSize(e->size().width(), e->oldSize().height()));
    QPlainTextEdit::resizeEvent(&sameWidth);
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
    constexpr int kMost = 5;
    QString found;
    for (QTextBlock b = document()->begin(); b.isValid() && found.size() < kMost; b = b.next()) {
        for (const QChar c : Unencodable(b.text(), Format, kMost))
            if (!found.contains(c) && found.size() < kMost) found += c;
    }
    return found;
}

namespace {

using line_runs::kRunChars;
using line_runs::LineRun;

// A run's lines encoded, each with the line end after it, and the final line end where one is added.
struct EncodedRun {
    QByteArray bytes;
    bool lost = false; // a character the encoding cannot hold
};

} // namespace

bool RichTextBox::SaveFile(const QString& path, QString* error, bool finalLineEnd) {
    const QTextDocument* doc = document();
    const DocumentFormat format = Format;
    // A document loaded with line ends of several kinds has its lines matched with the loaded ones first.
    QList<OtherLineEnd> others;
    if (!loadedLines_.empty()) {
        std::vector<uint64_t> current;
        current.reserve(size_t(doc->blockCount()));
        line_runs::ForEachRun(
            doc,
            [](const LineRun& run) {
                std::vector<uint64_t> hashes;
                hashes.reserve(size_t(run.count));
                QTextBlock b = run.first;
                for (int i = 0; i < run.count; ++i, b = b.next())
                    hashes.push_back(line_ends::LineHash(b.text()));
                return hashes;
            },
            [&](std::vector<uint64_t>&& hashes) {
                current.insert(current.end(), hashes.begin(), hashes.end());
                return true;
            });
        others = line_ends::AfterEdit(loadedLines_, loadedOtherEnds_, current, format.lineEnd);
    }
    // Each run encoded on its own from the start of a line, where the encoder holds no state; the
    // final line end by the last run's encoder, as it follows the last line's text.
    const auto encode = [&format, &others, finalLineEnd](const LineRun& run) {
        EncodedRun out;
        out.bytes.reserve(kRunChars + kRunChars / 4);
        DocumentEncoder enc(format);
        auto other = std::lower_bound(others.cbegin(), others.cend(), run.firstLine,
                                      [](const OtherLineEnd& o, int line) { return o.line < line; });
        QTextBlock b = run.first;
        for (int i = 0; i < run.count; ++i, b = b.next()) {
            const QString text = b.text();
            enc.appendText(text, out.bytes);
            const int line = run.firstLine + i;
            if (run.endsText && i + 1 == run.count) {
                const bool endsWithLineEnd = line > 0 && text.isEmpty();
                if (finalLineEnd && !endsWithLineEnd) enc.appendLineEnd(format.lineEnd, out.bytes);
                break;
            }
            LineEnd end = format.lineEnd;
            if (other != others.cend() && other->line == line) end = (other++)->end;
            enc.appendLineEnd(end, out.bytes);
        }
        out.lost = enc.lostCharacters();
        return out;
    };
    bool refused = false;
    const auto write = [&](QIODevice& dev) {
        QByteArray mark;
        DocumentEncoder(format).appendMark(mark);
        if (dev.write(mark) != mark.size()) return false;
        return line_runs::ForEachRun(doc, encode, [&](EncodedRun&& run) {
            // A character the encoding cannot hold stops the write.
            if (run.lost) {
                refused = true;
                return false;
            }
            return dev.write(run.bytes) == run.bytes.size();
        });
    };
    if (atomic_file::ReplaceDocument(path, write, error)) return true;
    if (refused && error) {
        // Only the reason changes; a note that follows it (where a copy of the old contents is) stays.
        const qsizetype note = error->indexOf(u'\n');
        *error = QStringLiteral("The document's character set cannot hold %1.").arg(UnencodableCharacters()) +
                 (note < 0 ? QString() : error->mid(note));
    }
    return false;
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
    if (e->matches(QKeySequence::InsertParagraphSeparator) && !isReadOnly()) {
        // A line end and nothing else, one step of the undo history: the control's own Enter first
        // resets the format of an empty line, which the history keeps as a step of its own.
        QTextCursor c = textCursor();
        c.insertBlock();
        setTextCursor(c);
        ensureCursorVisible();
        e->accept();
        return;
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
