#pragma once
// "constructions browser window": a second view of the standard constructions in a child window of the
// main window, with its own tree. It copies a construction's source to the clipboard, marks the same
// construction in the main window's standard tree and opens the search window.
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QStatusBar;
class TreeView;

class frmConstructions : public QWidget {
    Q_OBJECT
public:
    frmConstructions();
    ~frmConstructions() override;

    TreeView* trwConstructions = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdMarker = nullptr;
    QStatusBar* stbBottom = nullptr;

    void Form_Load();
    void Form_Resize();
    void cmdOk_Click();
    void cmdMarker_Click();
    void cmdFind_Click();
    void cmdCancel_Click();

    QMdiSubWindow* subWindow() const { return sub_; }
    // The designed inner size, from which the free area sizes the window's frame when it opens.
    static constexpr QSize kDesignedSize{686, 480};
    QSize sizeHint() const override { return kDesignedSize; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FillConstructionsTree();
    QPointer<QMdiSubWindow> sub_;
};
