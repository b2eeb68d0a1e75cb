#pragma once
// Qt keeps the shaped text (glyphs, advances, positions) of a line that was drawn or that the caret went
// through in the line's layout for as long as the document lives: paging through a long document would
// hold well over a kilobyte for every line passed. A LayoutRelease gives it back for the lines that the
// view has left far behind. Such a line keeps its place, its height and its marks; its layout stays empty
// until the document's layout needs the line again and lays it out as it did the first time.
#include <QObject>
#include <vector>

class QTextDocument;

class LayoutRelease : public QObject {
public:
    explicit LayoutRelease(QTextDocument* doc);

    // The view passes lines first..last (a scroll, before anything is drawn).
    void passed(int first, int last);
    // The view has drawn lines first..last: every line it passed that lies further than the view's
    // height from these gives its layout back.
    void shown(int first, int last);

private:
    struct Range {
        int first = 0;
        int last = 0; // inclusive
    };
    void onContentsChange(int pos, int removed, int added);
    void release(int first, int last);
    // In order, overlapping and adjoining ranges joined.
    void tidy();

    QTextDocument* doc_;
    // Lines passed that may hold a layout, by number; renumbered as the text changes.
    std::vector<Range> passed_;
    int blockCount_;
};
