#pragma once
// A label that reports clicks and pointer movement, as the windows' label handlers need.
#include <QLabel>

class VbLabel : public QLabel {
    Q_OBJECT
public:
    explicit VbLabel(const QString& text = QString(), QWidget* parent = nullptr);
    QString Tag;

signals:
    void clicked();
    void mouseMove(int buttons, int shift, double x, double y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool pressed_ = false;
};
