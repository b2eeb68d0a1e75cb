#include "constructions/frmConstructionsSearch.h"

#include "constructions/construction_lookup.h"
#include "constructions/construction_record.h"
#include "constructions/constructions_windows.h"
#include "constructions/frmConstructions.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/tree_view.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "platform/vb_events.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {

constexpr auto tw = &units::TwipsRect;

} // namespace

frmConstructionsSearch::frmConstructionsSearch()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Constructions Browser Search Window"));
    setFixedSize(units::TwipsToPixels(6255), units::TwipsToPixels(1170));

    cmdSearch = new QPushButton(QStringLiteral("Search ..."), this);
    cmdSearch->setGeometry(tw(4935, 90, 1215, 345));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(tw(4935, 525, 1215, 345));
    Label1 = new QLabel(QStringLiteral("Search for:"), this);
    Label1->setGeometry(tw(150, 165, 960, 195));
    txtSearchString = new QLineEdit(this);
    txtSearchString->setGeometry(tw(1215, 135, 3540, 285));
    Label2 = new QLabel(QStringLiteral("(Search for this  in the Constructions Window)"), this);
    Label2->setGeometry(tw(1215, 450, 3495, 195));
    chkMatchCase = new QCheckBox(QStringLiteral("Match-Case"), this);
    chkMatchCase->setGeometry(tw(1215, 765, 1260, 285));
    // The fonts here are wider than the design: the hint keeps its one line and, when the room before
    // the buttons is too narrow for it at its designed place, starts where "Search for:" starts;
    // "Match-Case" takes the width and height its box and caption need.
    const QSize hint = Label2->sizeHint();
    const int hintRight = cmdSearch->x() - 4;
    const int hintLeft = Label2->x() + hint.width() <= hintRight ? Label2->x() : Label1->x();
    Label2->setGeometry(hintLeft, Label2->y(), std::max(Label2->width(), std::min(hint.width(), hintRight - hintLeft)),
                        std::max(Label2->height(), hint.height()));
    chkMatchCase->resize(chkMatchCase->size().expandedTo(chkMatchCase->sizeHint()));
    setTabOrder(cmdSearch, cmdCancel);
    setTabOrder(cmdCancel, txtSearchString);
    setTabOrder(txtSearchString, chkMatchCase);

    connect(cmdSearch, &QPushButton::clicked, this, &frmConstructionsSearch::cmdSearch_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmConstructionsSearch::cmdCancel_Click);
    connect(txtSearchString, &QLineEdit::textChanged, this, &frmConstructionsSearch::txtSearchString_Change);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    cmdSearch->setFocus();
}

void frmConstructionsSearch::Form_Load() {
    raise();
}

void frmConstructionsSearch::txtSearchString_Change() {
    SearchPosition = 1;
}

void frmConstructionsSearch::cmdSearch_Click() {
    FormBusy busy(this);
    // Disabling the focused button moves the focus on; it comes back here when the step ends.
    const QPointer<QWidget> focused = focusWidget();
    cmdSearch->setEnabled(false);
    cmdCancel->setEnabled(false);

    constructions::PhraseSearch search;
    search.phrase = TrimBlanks(txtSearchString->text());
    search.matchCase = chkMatchCase->isChecked();
    search.from = SearchPosition;
    // Pending events run between blocks of records; a close meanwhile ends the search.
    search.between = [&busy] {
        vb::DoEvents();
        return !busy.unloaded();
    };
    const std::optional<constructions::PhraseHit> hit =
        constructions::FindPhrase(constructions::StandardFilePath(), search);
    if (busy.unloaded()) return;

    if (hit) {
        SearchPosition = hit->RecordNumber + 1;
        // The browser may have been closed meanwhile; then there is no tree to show the hit in.
        if (frmConstructions* browser = Forms<frmConstructions>::holder().ifLoaded()) {
            TreeView* tree = browser->trwConstructions;
            // The browser's nodes carry their record's key as key and as tag.
            if (TreeNode* parent = tree->Node(hit->ParentKey)) parent->setExpanded(true);
            if (TreeNode* node = tree->Node(hit->NodeKey)) {
                node->setExpanded(true);
                tree->SelectNode(node);
                tree->scrollToItem(node);
            }
        }
    } else {
        MsgBox(QStringLiteral("Phrase was not found (again)"), vb::vbOKOnly, QStringLiteral("Constructions Search"));
        if (busy.unloaded()) return;
        SearchPosition = 1;
    }
    cmdSearch->setEnabled(true);
    cmdCancel->setEnabled(true);
    if (focused) focused->setFocus(Qt::OtherFocusReason);
    if (!hit) {
        // Once the message has gone the window system may hand the activation to the main window, where
        // the next Enter would press the browser's "Copy Soure...": the search window takes it back.
        raise();
        activateWindow();
    }
}

void frmConstructionsSearch::cmdCancel_Click() {
    FormBusy busy(this); // the button that called this still runs: the window goes once it has returned
    constructions::UnloadConstructionsSearch();
}

void frmConstructionsSearch::keyPressEvent(QKeyEvent* e) {
    // Enter presses "Search ...", Escape presses "Cancel".
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (cmdSearch->isEnabled()) cmdSearch->click();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        if (cmdCancel->isEnabled()) cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmConstructionsSearch::closeEvent(QCloseEvent* e) {
    // The close box unloads the window once its close event has returned.
    e->ignore();
    QTimer::singleShot(0, qApp, [] { constructions::UnloadConstructionsSearch(); });
}
