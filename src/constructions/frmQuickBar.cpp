#include "constructions/frmQuickBar.h"

#include "constructions/construction_lookup.h"
#include "constructions/construction_record.h"
#include "constructions/constructions_windows.h"
#include "editor/editor_registry.h"
#include "editor/insertion.h"
#include "platform/form.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "shell/mpublic.h"
#include "shell/preferences.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

constexpr auto tw = &units::TwipsRect;

} // namespace

frmQuickBar::frmQuickBar()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Quick Bar"));
    setFixedSize(units::TwipsToPixels(10170), units::TwipsToPixels(885));
    cboQuickbar = new QComboBox(this);
    cboQuickbar->setEditable(false);
    cboQuickbar->setGeometry(tw(60, 75, 8910, 315));
    cmdPaste = new QPushButton(QStringLiteral("Insert"), this);
    cmdPaste->setGeometry(tw(9120, 75, 945, 315));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setGeometry(tw(9120, 480, 945, 315));
    setTabOrder(cboQuickbar, cmdPaste);
    setTabOrder(cmdPaste, cmdClose);
    connect(cmdPaste, &QPushButton::clicked, this, &frmQuickBar::cmdPaste_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmQuickBar::cmdClose_Click);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmQuickBar::Form_Load() {
    preferences::ReadPreferences();
    QFont f = cboQuickbar->font();
    f.setPointSize(preferences::ListFontSize());
    cboQuickbar->setFont(f);
    Entries = constructions::ReadQuickbarEntries();
    for (const constructions::QuickbarEntry& e : Entries)
        cboQuickbar->addItem(e.Header);
    // The combo box chooses the first entry it is given; the quickbar opens with none chosen, and its menu
    // command chooses the first only where there are two or more.
    cboQuickbar->setCurrentIndex(-1);
    mPublic::SetTopmost(this, -1);
}

void frmQuickBar::cmdPaste_Click() {
    if (!AnyEditorOpen()) return;
    const int chosen = cboQuickbar->currentIndex();
    if (chosen < 0 || chosen >= Entries.size()) return;
    const std::optional<constructions::Construction> c =
        constructions::FindConstruction(constructions::SelfBuiltFilePath(), Entries.at(chosen).Key);
    // A construction that is gone, or a section, which has no source: the document stays as it is.
    if (!c || c->Source.isEmpty()) return;
    insertion::ReplaceSelection(c->Source);
}

void frmQuickBar::cmdClose_Click() {
    FormBusy busy(this); // the button that called this still runs: the window goes once it has returned
    constructions::UnloadQuickBar();
}

void frmQuickBar::keyPressEvent(QKeyEvent* e) {
    // Enter presses "Insert".
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        cmdPaste->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmQuickBar::closeEvent(QCloseEvent* e) {
    // The close box unloads the window once its close event has returned.
    e->ignore();
    QTimer::singleShot(0, qApp, [] { constructions::UnloadQuickBar(); });
}

namespace constructions {

void ShowQuickBar() {
    frmQuickBar* bar = Forms<frmQuickBar>::holder().get();
    // Minimised with the button that a window manager adds to its frame, it comes back in its normal
    // state: show() alone would leave it an icon.
    if (bar->isMinimized())
        bar->showNormal();
    else
        bar->show();
    // The load made it topmost and active while it was not on the screen yet, where an activation has no
    // effect: shown, it becomes the active window (also when it was open already).
    bar->raise();
    bar->activateWindow();
    // With a single entry nothing is chosen: Insert inserts nothing until the user picks it.
    if (bar->cboQuickbar->count() > 1) bar->cboQuickbar->setCurrentIndex(0);
}

void UnloadQuickBar() {
    Forms<frmQuickBar>::holder().Unload();
}

} // namespace constructions
