#pragma once
// The new-document window: the user picks one of six kinds of document (blank page, three HTML 4.01
// pages, a Java applet page, a Java class) and gets a new editor window holding its template.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <array>

class QGroupBox;

// A button that carries a Tag.
class TaggedButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    QString Tag;
};

// One of the six pictures: reports clicks and double clicks.
class NewEditorTypeImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

// The blue two-pixel outline around the chosen kind; it lets clicks through to the pictures.
class SelectionBorder : public QWidget {
    Q_OBJECT
public:
    explicit SelectionBorder(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

class frmNewEditorWindow : public QDialog {
    Q_OBJECT
public:
    // Owned by the main window, above it but not modal.
    frmNewEditorWindow();
    ~frmNewEditorWindow() override;

    QGroupBox* Frame1 = nullptr;
    TaggedButton* cmdOk = nullptr; // Tag: the chosen kind, "0" to "5"
    QPushButton* cmdCancel = nullptr;
    std::array<NewEditorTypeImage*, 6> imgNewEditorWindowType{};
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    SelectionBorder* shpSelectionBorder = nullptr;

    void Form_Load();
    void imgNewEditorWindowType_Click(int index);
    void imgNewEditorWindowType_DblClick(int index);
    // Creates the document of the chosen kind and unloads the window.
    void cmdOk_Click();
    void cmdCancel_Click();

    // The picture of a kind, 32 x 37 pixels.
    static QImage KindPicture(int kind);

    // Esc is the Cancel button.
    void reject() override;

    // True while OK is creating the document.
    bool Creating() const { return creating_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void placeSelectionBorder(int index);
    bool creating_ = false;
};

// File > New File and the file strip's New File cell: shows the window, not modal, owned by the main
// window; an open window comes forward with its current choice.
void ShowNewEditorWindow();
// Unloads the window when it is loaded (nothing is created). A window in the middle of creating its
// document unloads itself when it is done.
void UnloadNewEditorWindow();
