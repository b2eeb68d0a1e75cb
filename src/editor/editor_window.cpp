#include "editor/editor_window.h"

#include "editor/editor_registry.h"
#include "platform/rich_text_box.h"
#include "platform/vb_math.h"
#include "shell/main_window.h"

#include <QMdiSubWindow>
#include <QPushButton>

frmHTMLChild::frmHTMLChild(QWidget* parent) : QWidget(parent) {
    rtfLineNumber = new RichTextBox(this);
    txthtml = new RichTextBox(this);
    cmdDummy = new QPushButton(QStringLiteral("cmdDummy"), this);
}

frmHTMLChild::~frmHTMLChild() = default;

QString frmHTMLChild::Caption() const { return sub_ ? sub_->windowTitle() : windowTitle(); }
void frmHTMLChild::setCaption(const QString& caption) {
    setWindowTitle(caption);
    if (sub_) sub_->setWindowTitle(caption);
}

int frmHTMLChild::Left() const { return 0; }
int frmHTMLChild::Top() const { return 0; }
int frmHTMLChild::Width() const { return 0; }
int frmHTMLChild::Height() const { return 0; }
void frmHTMLChild::setLeft(int) {}
void frmHTMLChild::setTop(int) {}
void frmHTMLChild::setWidth(int) {}
void frmHTMLChild::setHeight(int) {}
int frmHTMLChild::ScaleWidth() const { return width(); }
int frmHTMLChild::ScaleHeight() const { return height(); }
int frmHTMLChild::WindowState() const { return vbNormal; }
void frmHTMLChild::setWindowState(int) {}
bool frmHTMLChild::Unload(int) { return false; }
void frmHTMLChild::Form_Load() {}
void frmHTMLChild::Form_GotFocus() {}
void frmHTMLChild::Form_Resize() {}
void frmHTMLChild::Form_QueryUnload(int&, int) {}

frmHTMLChild* CreateEditorWindow(int16_t slot) {
    auto* w = new frmHTMLChild();
    w->Tag = vb::Str(slot);
    EditorWindowSlots[slot] = w;
    return w;
}
