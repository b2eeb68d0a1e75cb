#pragma once
// A picture box that keeps what is drawn on it: points, one-pixel lines (both end pixels included),
// boxes and text at a drawing position, over a background colour and an optional picture.
// Coordinates are pixels of its inner area.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QString Tag;

    QColor BackColor() const { return back_; }
    void setBackColor(const QColor& c); // also clears the drawing, as the platform does
    QColor ForeColor() const { return fore_; }
    void setForeColor(const QColor& c) { fore_ = c; }
    bool FontTransparent = true;
    double CurrentX = 0;
    double CurrentY = 0;

    // Border: false none, true a one-pixel sunken frame; the inner area shrinks by it.
    void setBorder(bool on);
    int ScaleWidth() const;
    int ScaleHeight() const;

    // A picture under the drawing; Cls shows it again.
    void setPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

    void Cls();
    void PSet(int x, int y, const QColor& c);
    // lastPixel false: the line stops one pixel short of its end point.
    void Line(int x1, int y1, int x2, int y2, const QColor& c, bool lastPixel = true);
    void Box(int x1, int y1, int x2, int y2, const QColor& c, bool filled);
    // The font of Print, TextWidth and TextHeight; until one is set, the widget's font. Kept apart from
    // the widget's font, which the widgets inside the box inherit.
    void setPrintFont(const QFont& f);
    QFont printFont() const;
    // Draws the text at (CurrentX, CurrentY) in ForeColor and printFont(), then moves to the next line.
    void Print(const QString& text);
    void PaintPicture(const QImage& img, double x, double y, double w, double h);
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    QColor Point(int x, int y) const;

    // The drawing as it stands (inner area).
    const QImage& Image() const { return image_; }

    void setMousePointer(const QCursor& c) { setCursor(c); }

signals:
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int buttons, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void clicked();
    void doubleClicked();
    void gotFocus();
    void lostFocus();
    void resized();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    QPoint inner(const QPointF& p) const;
    void ensureImage();
    QImage image_;
    QImage picture_;
    QColor back_;
    QColor fore_ = Qt::black;
    bool border_ = false;
    bool pressInside_ = false;
    QFont printFont_;
    bool hasPrintFont_ = false;
};
