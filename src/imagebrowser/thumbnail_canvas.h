#pragma once
// The thumbnail canvas: the grid's cells with their pictures, frames and captions, and the selection
// frame over them. Its coordinates are twips of the whole grid; the scroll position moves the part in
// view. Only the cells in view are painted, so a grid of thousands of files costs no more to show
// than one screenful, and a cell is repainted alone when its picture arrives.
#include "imagebrowser/thumbnail_grid.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

class ThumbnailCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailCanvas(QWidget* parent = nullptr);

    enum class CellState {
        Pending,    // its picture is still being read
        Picture,    // the picture (or the placeholder of a file that is no picture) is shown
        Unreadable, // a picture that could not be read: no picture, "not readable"
    };
    struct CellView {
        QString caption; // already cut to the caption limit
        CellState state = CellState::Pending;
        QImage image;
    };

    // A new grid; the old one is gone.
    void SetGrid(const thumbnail_grid::Grid& grid, bool frames, bool captions, std::vector<CellView> cells);
    void Clear();
    void SetCell(int index, const CellView& cell);
    const thumbnail_grid::Grid& Layout() const { return grid_; }
    int CellCount() const { return static_cast<int>(cells_.size()); }
    const CellView& CellAt(int index) const { return cells_[index]; }

    // The grid's top edge relative to the view, in twips (0 or below): -10 x the scroll value.
    int TopTwips() const { return top_; }
    void SetTopTwips(int top);
    // The canvas width in twips, as the column count is taken from it.
    int WidthTwips() const;

    // The cells (indexes from 0) at least partly in view; last < first when none.
    void VisibleCells(int& first, int& last) const;

    // The selection frame: outline 3 pixels wide.
    struct Selection {
        bool visible = false;
        thumbnail_grid::Frame frame;
        QColor color = QColor(255, 0, 0);
    };
    const Selection& SelectionFrame() const { return selection_; }
    void SetSelectionVisible(bool on);
    void SetSelectionSize(int width, int height);
    void MoveSelection(int left, int top);
    void SetSelectionColor(const QColor& c);

    // What the canvas shows, as an image of the part in view (tests).
    QImage Snapshot();

signals:
    // Positions in twips of the grid (the scroll position included).
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int buttons, int shift, double x, double y);
    void wheelSteps(int steps); // positive: towards the end of the grid
    void viewChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    QRect CellRectPixels(int index) const;
    QRect SelectionRectPixels() const;
    void paintCell(QPainter& p, int index) const;
    thumbnail_grid::Grid grid_;
    bool frames_ = false;
    bool captions_ = false;
    std::vector<CellView> cells_;
    Selection selection_;
    int top_ = 0;
    int wheelRest_ = 0;
    QFont captionFont_;
};
