#pragma once
// The colour and the bold switch given to characters of a text box, kept beside its text document
// rather than in the document's character formats: every format change of the document is a step of
// its undo history, and these marks must never take one nor be taken back by one. They follow the text
// as it changes and are shown through each line's layout formats, as a syntax highlighter shows its
// colours.
#include <QColor>
#include <QList>
#include <QObject>
#include <QPlainTextDocumentLayout>
#include <QTextCharFormat>
#include <cstdint>
#include <vector>

class QTextDocument;
class QWidget;

// The layout of a text whose marks are kept by TextMarks: a change of one line's marks lays out and
// repaints that line alone. (The plain layout takes a line's new formats as a change that reaches into
// the next line, and repaints the whole view for it.)
class MarkedTextLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;
    // While set, a change reported to the layout is one line's marks; its text is as it was.
    bool marksOnly = false;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
};

class TextMarks : public QObject {
public:
    // What characters were given. As a change, only the parts it sets are given.
    struct Mark {
        QRgb colour = 0;
        bool coloured = false;
        int8_t bold = -1; // -1: never given
        bool isEmpty() const { return !coloured && bold < 0; }
        bool operator==(const Mark&) const = default;
    };
    struct Change {
        int start = 0;
        int length = 0;
        Mark mark;
    };

    // view: the widget whose plain text colour needs no format of its own.
    TextMarks(QTextDocument* doc, QWidget* view);

    // Gives characters their marks; changes that do not overlap are shown with one layout of each line.
    void apply(const QList<Change>& changes);
    // What the character at pos was given (empty: nothing, or no such character).
    Mark at(int pos) const;
    // The mark that text inserted next at pos takes (the typing format), until the text changes.
    void setTyping(int pos, const Mark& change);
    // Forgets every mark, for a whole new text.
    void clear();

private:
    struct Span {
        int start = 0;
        int end = 0;
        Mark mark;
    };
    void onContentsChange(int pos, int removed, int added);
    // The mark of text inserted at pos with nothing replaced: the character's before it, or at the
    // start of a line the one after the insertion.
    Mark insertedMark(int pos, int added) const;
    void show(int from, int to);
    QTextCharFormat shownFormat(const Mark& m) const;
    static Mark merged(Mark base, const Mark& change);
    static void push(std::vector<Span>& out, Span s);

    QTextDocument* doc_;
    QWidget* view_;
    std::vector<Span> spans_; // in text order, not overlapping, none empty
    Mark typing_;
    int typingAt_ = -1;
    bool everShown_ = false; // some line's layout has (or had) formats of ours
};
