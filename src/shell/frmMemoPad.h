#pragma once
// The memo pad: a sizable scratch window above all others with one text box for notes while editing.
// Nothing is saved: closing it, after a question, throws the text away.
#include <QWidget>

class QPlainTextEdit;

class frmMemoPad : public QWidget {
    Q_OBJECT
public:
    frmMemoPad();
    ~frmMemoPad() override;

    QPlainTextEdit* txtMemoPad = nullptr;

    void Form_Load();
    void Form_Resize();
    // cancel = 1 keeps the window open.
    void Form_QueryUnload(int& cancel, int unloadMode);

    // The outer size of the window (frame included) in twips.
    int WidthTwips() const;
    int HeightTwips() const;
    void setWidthTwips(int twips);
    void setHeightTwips(int twips);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};

// The memo pad command of the View menu and the window strip: shows the pad (loading it when it is not
// open; an open pad keeps its text), puts the focus into its text and makes it topmost.
void OpenMemoPad();
// Closes the memo pad as the exit sequence does: its question is asked. True when the pad is gone (or
// was not open), false when the user kept it.
bool UnloadMemoPad(int unloadMode);
