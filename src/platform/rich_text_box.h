#pragma once
// The editor's text control: plain text (fast on large documents), no wrapping, with the selection and
// line operations the windows use. Offsets count characters of the text as held here, a line end
// being one character.
#include "platform/document_text.h"
#include "platform/plain_text_box.h"

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <cstdint>
#include <functional>
#include <vector>

class LayoutRelease;
class TextMarks;

namespace rtf {
constexpr int rtfWholeWord = 2;
constexpr int rtfMatchCase = 4;
constexpr int rtfNoHighlight = 8;
} // namespace rtf

class RichTextBox : public PlainTextBox {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    QString Tag;

    // The whole text; line ends are "\n".
    QString Text() const;
    void setText(const QString& text);

    int SelStart() const;
    void setSelStart(int pos); // moves the caret there; nothing stays selected
    int SelLength() const;
    void setSelLength(int length); // selects from SelStart on
    QString SelText() const;
    // Replaces the selection (or inserts at the caret); the caret ends behind the text, nothing selected.
    void setSelText(const QString& text);
    // Colours and the bold switch are no part of the text: they are never steps of the undo history
    // (which takes back the text's changes only) and are not saved. With nothing selected, the setters
    // give the text typed next at the caret its colour or bold switch.
    QColor SelColor() const;
    void setSelColor(const QColor& c);
    bool SelBold() const;
    void setSelBold(bool on);

    // Colours characters [start, start + length) without touching the caret, the selection or the focus.
    void ColorRange(int start, int length, const QColor& c);
    void BoldRange(int start, int length, bool on);
    // Several ranges at once, each line they touch laid out once.
    struct ColouredRange {
        int start = 0;
        int length = 0;
        QColor colour;
    };
    void ColorRanges(const QList<ColouredRange>& ranges);
    // The colour (foreground) and bold switch (font weight) the character at pos was given; a property
    // is missing where nothing was given.
    QTextCharFormat CharFormatAt(int pos) const;

    QString FontName() const { return font().family(); }
    void setFontName(const QString& name);
    double FontSize() const { return font().pointSizeF(); }
    void setFontSize(double points);

    // Finds text from start (to end, or the end of the text when end < 0); options rtf::*.
    // Returns the index of the hit or -1; the hit is selected unless rtfNoHighlight is given.
    int Find(const QString& text, int start = 0, int end = -1, int options = 0);

    // -1 stands for the caret's line or character.
    int LineFromChar(int charIndex) const;
    int LineIndex(int line) const; // first character of the line, -1 past the last line
    int LineLength(int charIndex) const;
    int LineCount() const;
    int FirstVisibleLine() const;
    void setHideSelection(bool hide);

    // Plain text, keeping the document's encoding and line ends (see DocumentFormat). Only a regular
    // file is read.
    bool LoadFile(const QString& path, QString* error = nullptr);
    // The decoded document as the text, with its format and the line ends that differ from its own.
    void setDocumentText(const DecodedDocument& doc);
    // Written through a temporary file beside the target, in runs of lines read on every core, without
    // a copy of the whole text; the old file stays whole on failure (a read-only folder is written in
    // place). A document loaded with line ends of several kinds gets them back as line_ends::AfterEdit
    // decides: its loaded bytes when its text is the loaded text, whatever was edited and undone
    // meanwhile; new line ends are the document's own, unless that would join a lone CR before it into one
    // CR LF. A line end after the last line is added when finalLineEnd asks for one and the text does not
    // end with one. Refused (false) while the format cannot hold every character: see UnencodableCharacters.
    bool SaveFile(const QString& path, QString* error = nullptr, bool finalLineEnd = false);
    // The first few distinct characters that the document's encoding cannot hold (empty: none).
    QString UnencodableCharacters() const;
    DocumentFormat Format;

    // Room kept free at the left of the lines, in pixels, for a neighbour laid over the box's left edge.
    void setLeftMargin(int pixels);
    int LeftMargin() const { return viewportMargins().left(); }

    bool Locked() const { return isReadOnly(); }
    void setLocked(bool on) { setReadOnly(on); }

    // Key sequences the control leaves to the window's menus (Cut, Copy, Paste, Select All ...).
    void setMenuShortcuts(const QList<QKeySequence>& seqs) { menuShortcuts_ = seqs; }

    // Handlers run before the control acts on a key: setting keyCode (or ascii) to 0 swallows it
    // (a key that has no code, and so arrives as 0, cannot be swallowed here).
    std::function<void(int& keyCode, int shift)> onKeyDown;
    std::function<void(int& ascii)> onKeyPress;

signals:
    void keyUp(int keyCode, int shift);
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int buttons, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void gotFocus();
    void lostFocus();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The view moved: the lines it may show now count as passed (their layouts are given back once
    // the view has left them far behind).
    void notePassedLines();
    QList<QKeySequence> menuShortcuts_;
    TextMarks* marks_ = nullptr;
    LayoutRelease* layoutRelease_ = nullptr;
    int shownLines_ = 0; // how many lines the last drawing showed
    // A document loaded with line ends of several kinds: its lines' hashes and the line ends that
    // differ from its own (both empty otherwise, when every line end is the own one).
    std::vector<uint64_t> loadedLines_;
    QList<OtherLineEnd> loadedOtherEnds_;
};
