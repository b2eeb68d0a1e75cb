#include "editor/editor_window.h"

frmHTMLChild::frmHTMLChild(QWidget* parent) : QWidget(parent) {}
