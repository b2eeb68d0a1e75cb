#pragma once
// The small borderless notice "database is loading ..." shown while the construction trees are filled.
#include <QImage>
#include <QWidget>

class QGroupBox;
class QLabel;

class frmDatabaseIsLoading : public QWidget {
    Q_OBJECT
public:
    // Owned by the main window when it is loaded.
    frmDatabaseIsLoading();

    QGroupBox* fraMain = nullptr;
    QLabel* lblMain = nullptr;

    // Draws the raised edge, brings the window to the top and makes it topmost.
    void Form_Load();

    // What the window has drawn on itself (its inner area).
    const QImage& Drawing() const { return drawing_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void fillBox(int x1, int y1, int x2, int y2, const QColor& c);
    QImage drawing_;
};
