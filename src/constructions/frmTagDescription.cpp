#include "constructions/frmTagDescription.h"

#include "platform/form.h"
#include "platform/rich_text_box.h"
#include "platform/system_colors.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "shell/mpublic.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr auto tw = &units::TwipsRect;

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText); // a construction's text is HTML to read, not to render
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

frmTagDescription::frmTagDescription()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Radudidariru Description Window"));
    setFixedSize(units::TwipsToPixels(11175), units::TwipsToPixels(7545));
    setModal(true);

    Frame1 = new QGroupBox(this);
    Frame1->setGeometry(tw(135, 60, 9570, 7365));
    QLabel* captions[] = {plainLabel(QStringLiteral("Name:"), Frame1), plainLabel(QStringLiteral("Source:"), Frame1),
                          plainLabel(QStringLiteral("Description:"), Frame1)};
    captions[0]->setGeometry(tw(90, 255, 900, 255));
    captions[1]->setGeometry(tw(90, 720, 900, 255));
    captions[2]->setGeometry(tw(90, 4065, 900, 255));

    lblTagName = plainLabel(QStringLiteral("No Entry Selected"), Frame1);
    lblTagName->setGeometry(tw(1005, 210, 8355, 330));
    lblTagName->setAutoFillBackground(true);
    QPalette p = lblTagName->palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    lblTagName->setPalette(p);

    rtfTagSource = new RichTextBox(Frame1);
    rtfTagSource->setGeometry(tw(990, 630, 8385, 3270));

    lblTagDescription = plainLabel(QString(), Frame1);
    lblTagDescription->setGeometry(tw(990, 4005, 8370, 3255));
    lblTagDescription->setWordWrap(true);
    lblTagDescription->setAutoFillBackground(true);
    p = lblTagDescription->palette();
    p.setColor(QPalette::Window, syscolors::Window());
    lblTagDescription->setPalette(p);

    // This platform's font may need more than the designed room for a caption: the three fields then
    // start that much further right (their right edges stay), so that no caption is cut off.
    int needed = 0;
    for (QLabel* c : captions)
        needed = std::max(needed, c->fontMetrics().horizontalAdvance(c->text()) + 2);
    const int overflow = captions[0]->x() + needed - lblTagName->x() + 2;
    for (QLabel* c : captions)
        c->resize(std::max(c->width(), needed), c->height());
    if (overflow > 0)
        for (QWidget* field : {static_cast<QWidget*>(lblTagName), static_cast<QWidget*>(rtfTagSource),
                               static_cast<QWidget*>(lblTagDescription)})
            field->setGeometry(field->geometry().adjusted(overflow, 0, 0, 0));

    cmdClose = new QPushButton(QStringLiteral("Close..."), this);
    cmdClose->setGeometry(tw(9930, 150, 1095, 360));
    cmdClose->setDefault(true);
    cmdClose->setAutoDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, &frmTagDescription::cmdClose_Click);
    // The window opens with "Close..." focused, so that Enter presses it: in the source box, which
    // comes first in the tab order, Enter would add a line end.
    cmdClose->setFocus(Qt::OtherFocusReason);
}

void frmTagDescription::Form_Load() {
    mPublic::SetTopmost(this, -1);
}

void frmTagDescription::setFontSize(int points) {
    for (QWidget* w : {static_cast<QWidget*>(lblTagName), static_cast<QWidget*>(rtfTagSource),
                       static_cast<QWidget*>(lblTagDescription)}) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    }
}

void frmTagDescription::cmdClose_Click() {
    // Closing ends the modal showing; its caller unloads the window.
    done(QDialog::Rejected);
}

void frmTagDescription::reject() {
    cmdClose_Click();
}
