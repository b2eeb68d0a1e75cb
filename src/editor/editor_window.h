#pragma once
// The editor window: one open document with its line-number column.
#include <QWidget>

class RichTextBox;

class frmHTMLChild : public QWidget {
    Q_OBJECT
public:
    explicit frmHTMLChild(QWidget* parent = nullptr);
};
