#include "editor/frmSearch.h"

#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/rich_text_box.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "platform/vb_math.h"
#include "shell/mpublic.h"
#include "shell/preferences.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <initializer_list>

namespace {

constexpr auto tw = &units::TwipsRect;

QFont designFont(const char* family) {
    QFont f(QString::fromLatin1(family));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    return f;
}

template <typename W> W* place(W* w, const QRect& r) {
    w->setGeometry(r);
    w->setFont(designFont("MS Sans Serif"));
    return w;
}

} // namespace

frmSearch::frmSearch() {
    setWindowTitle(QStringLiteral("Search Window"));
    // A fixed tool window: small title bar, close box only.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(designFont("Arial"));
    setFixedSize(units::TwipsToPixels(6255), units::TwipsToPixels(1770));

    Label1 = place(new QLabel(QStringLiteral("Search for:"), this), tw(150, 165, 960, 195));
    txtSearchString = place(new QLineEdit(this), tw(1230, 135, 3555, 285));
    Label2 =
        place(new QLabel(QStringLiteral("(Search for this  in the active Window)"), this), tw(1215, 450, 3060, 195));
    // The designed box is narrower than the text in the fonts here: it grows into the free room to the
    // left of the buttons and above the frame, so that the text shows whole.
    Label2->resize(std::clamp(Label2->sizeHint().width(), Label2->width(), units::TwipsToPixels(4950 - 1215 - 60)),
                   std::clamp(Label2->sizeHint().height(), Label2->height(), units::TwipsToPixels(795 - 450)));
    Frame1 = place(new QGroupBox(QStringLiteral("Search in"), this), tw(150, 795, 2145, 870));
    Option1 = place(new QRadioButton(QStringLiteral("Active Window"), Frame1), tw(120, 255, 1485, 270));
    Option2 = place(new QRadioButton(QStringLiteral("All Windows"), Frame1), tw(120, 480, 1425, 360));
    Option1->setChecked(true);
    chkMatchCase = place(new QCheckBox(QStringLiteral("Match-Case"), this), tw(2415, 1380, 1260, 285));
    // The designed widths leave no room for the indicator and the caption in the fonts here ("Active
    // Window" lost its last letter): each caption control grows to its caption, within its container.
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Option1, Option2, chkMatchCase}) {
        const int room = w->parentWidget()->width() - w->x() - 2;
        w->resize(std::max(w->width(), std::min(w->sizeHint().width(), room)), w->height());
    }
    cmdSearch = place(new QPushButton(QStringLiteral("Search ..."), this), tw(4950, 90, 1215, 345));
    cmdCancel = place(new QPushButton(QStringLiteral("Cancel"), this), tw(4950, 525, 1215, 345));
    cmdSearch->setDefault(true);
    cmdCancel->setAutoDefault(false);

    connect(txtSearchString, &QLineEdit::textChanged, this, &frmSearch::txtSearchString_Change);
    connect(cmdSearch, &QPushButton::clicked, this, &frmSearch::cmdSearch_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSearch::cmdCancel_Click);
}

frmSearch::~frmSearch() = default;

void frmSearch::Form_Load() {
    raise();
}

void frmSearch::txtSearchString_Change() {
    Tag.clear();
}

void frmSearch::cmdSearch_Click() {
    if (!AnyEditorOpen()) return;
    frmHTMLChild* editor = EditorWindows(ActiveEditorIndex);
    if (!editor || !editor->txthtml) return;
    const QString phrase = TrimBlanks(txtSearchString->text());
    // An empty phrase (or blanks only) has nothing to find: the step does nothing.
    if (phrase.isEmpty()) return;

    const bool hadPosition = !Tag.isEmpty();
    const int previous = hadPosition ? static_cast<int>(vb::Val(Tag)) : 0;
    // One past the previous hit, so that a phrase is also found overlapping it.
    const int start = hadPosition ? previous + 1 : 0;

    if (QMdiSubWindow* sub = editor->subWindow()) {
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    }
    editor->window()->activateWindow();
    editor->txthtml->setFocus();

    RichTextBox* text = editor->txthtml;
    const int found = text->Find(phrase, start, -1, chkMatchCase->isChecked() ? rtf::rtfMatchCase : 0);
    Tag = QString::number(found);

    // Take the mark off the previous hit: from one character before it, one character longer than the phrase.
    text->setSelStart(hadPosition && previous > 0 ? previous - 1 : 0);
    text->setSelLength(static_cast<int>(phrase.size()) + 1);
    text->setSelBold(false);

    if (found >= 0) {
        text->setSelStart(found);
        text->setSelLength(static_cast<int>(phrase.size()));
        text->setSelBold(true);
        return;
    }

    // Out of the topmost layer while the note is shown, so that it is not hidden behind this window.
    mPublic::SetTopmost(this, vbFalse);
    MsgBox(QStringLiteral("Window was searched complete!"), vb::vbOKOnly | vb::vbInformation,
           QStringLiteral("Window Search"));
    raise();
    mPublic::SetTopmost(this, vbTrue);
    Tag.clear();
}

void frmSearch::cmdCancel_Click() {
    Forms<frmSearch>::holder().UnloadFromItsOwnEvent(this);
}

void frmSearch::reject() {
    cmdCancel_Click();
}

void frmSearch::closeEvent(QCloseEvent* e) {
    e->accept();
    Forms<frmSearch>::holder().UnloadFromItsOwnEvent(this);
}

void OpenSearchWindow() {
    frmSearch* search = Forms<frmSearch>::holder().get();
    search->show();
    mPublic::SetTopmost(search, vbTrue);
    search->txtSearchString->setFocus();
}

void UnloadSearchWindow() {
    Forms<frmSearch>::holder().Unload();
}
