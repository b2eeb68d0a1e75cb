#pragma once
// The multi-line text box of every window. A paste, a middle click or a drop takes plain text only (the
// clipboard holds nothing else): a source without text inserts nothing and changes nothing. Qt 6.4's own
// handler reads the first of the source's formats even when it has none, and crashes on an empty
// clipboard or selection.
#include <QPlainTextEdit>

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
