#include "assistants/frmInsertFrame.h"

#include "assistants/assistant_pictures.h"
#include "assistants/frame_attributes.h"
#include "assistants/frame_layouts.h"
#include "assistants/frameset_text.h"
#include "editor/insertion.h"
#include "platform/picture_box.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "platform/vb_math.h"
#include "shell/pictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

namespace {

constexpr auto tw = &units::TwipsRect;

// Rows of the "Frame Types" group: the layouts from left to right.
constexpr int kPictureRows[4][7] = {
    {0, 4, 1, 2, 3, 6, 24},
    {7, 14, 5, 15, 12, 13, 25},
    {10, 16, 9, 17, 8, 18, -1},
    {11, 19, 20, 21, 22, 23, -1},
};
constexpr int kColumnLefts[7] = {270, 1455, 2685, 3915, 5115, 6330, 7545};
constexpr int kRowTops[4] = {420, 1320, 2235, 3165};

// Designed rows of the frame sources, element 0.
constexpr int kLabelLeft = 165, kLabelTop = 570, kLabelWidth = 480, kLabelHeight = 195;
constexpr int kBoxLeft = 1815, kBoxTop = 540, kBoxWidth = 2085, kBoxHeight = 315;

QLabel* label(const QString& text, QWidget* parent, int left, int top) {
    auto* l = new QLabel(text, parent);
    l->move(units::TwipsToPixels(left), units::TwipsToPixels(top));
    l->adjustSize();
    return l;
}

} // namespace

QPoint frmInsertFrame::PictureTwips(int layout) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c)
            if (kPictureRows[r][c] == layout) {
                int left = kColumnLefts[c];
                // The third and fourth of the last row stand slightly further left.
                if (r == 3 && c == 2) left = 2670;
                if (r == 3 && c == 3) left = 3900;
                return QPoint(left, kRowTops[r]);
            }
    return QPoint();
}

frmInsertFrame::frmInsertFrame(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Insert Frame"));
    // The designed places are for a small dialog font.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setFixedSize(units::TwipsToPixels(10560), units::TwipsToPixels(7545));

    fraFrameTypes = new QGroupBox(QStringLiteral("Frame Types"), this);
    fraFrameTypes->setGeometry(tw(105, 30, 8835, 4125));
    shpSelection = new QFrame(fraFrameTypes);
    shpSelection->setFrameShape(QFrame::Box);
    shpSelection->setLineWidth(1);
    shpSelection->resize(units::TwipsToPixels(1005), units::TwipsToPixels(750));
    for (int i = 0; i < 26; ++i) {
        picFrame[i] = new PictureBox(fraFrameTypes);
        const QPoint at = PictureTwips(i);
        picFrame[i]->setGeometry(tw(at.x(), at.y(), 960, 705));
        picFrame[i]->setPicture(assistant_pictures::LayoutPicture(i));
        connect(picFrame[i], &PictureBox::clicked, this, [this, i] { picFrame_Click(i); });
    }
    // The hand pointer is held once, by picture 0; the load hands it to the others.
    picFrame[0]->setMousePointer(pictures::PointingHandCursor(QPoint(6, 0)));

    cmdOk = new QPushButton(QStringLiteral("Generate ..."), this);
    cmdOk->setGeometry(tw(9165, 165, 1215, 345));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(tw(9180, 600, 1215, 345));
    cmdCancel->setAutoDefault(false);

    fraFrameSources = new QGroupBox(QStringLiteral("Frame Sources"), this);
    fraFrameSources->setGeometry(tw(105, 4275, 4095, 2610));
    label(QStringLiteral("Target Frame Name"), fraFrameSources, 150, 270);
    QLabel* boxHeading = label(QStringLiteral("Target Destination File"), fraFrameSources, 1830, 270);
    auto* lbl0 = new QLabel(fraFrameSources);
    lbl0->setGeometry(tw(kLabelLeft, kLabelTop, kLabelWidth, kLabelHeight));
    lblFrameSourceDescription << lbl0;
    auto* txt0 = new QLineEdit(fraFrameSources);
    txt0->setGeometry(tw(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight));
    txtFrameSourceDescription << txt0;

    fraFrameAttributes = new QGroupBox(QStringLiteral("Frame Attributes"), this);
    fraFrameAttributes->setGeometry(tw(4365, 4275, 4575, 2610));
    tabFrameAttributes = new QTabBar(fraFrameAttributes);
    tabFrameAttributes->setGeometry(tw(150, 270, 4290, 330));
    tabFrameAttributes->setExpanding(false);
    auto* page = new QFrame(fraFrameAttributes);
    page->setFrameShape(QFrame::StyledPanel);
    page->setGeometry(tw(150, 570, 4290, 1905));
    page->lower();
    fraAttributePanel = new QWidget(fraFrameAttributes);
    fraAttributePanel->setGeometry(tw(240, 600, 4110, 1770));

    auto* scrollStrip = new QWidget(fraAttributePanel);
    scrollStrip->setGeometry(tw(195, 270, 2805, 315));
    label(QStringLiteral("Scrolling:"), scrollStrip, 0, 30);
    grpScrolling_ = new QButtonGroup(this);
    const char* scrollCaptions[3] = {"yes", "no", "auto"};
    const int scrollLefts[3] = {780, 1380, 2010};
    for (int i = 0; i < 3; ++i) {
        optScrolling[i] = new QRadioButton(QString::fromLatin1(scrollCaptions[i]), scrollStrip);
        optScrolling[i]->move(units::TwipsToPixels(scrollLefts[i]), units::TwipsToPixels(30));
        grpScrolling_->addButton(optScrolling[i], i);
    }
    optScrolling[0]->setChecked(true);

    label(QStringLiteral("Resizing:"), fraAttributePanel, 195, 600);
    grpResize_ = new QButtonGroup(this);
    const int resizeLefts[2] = {975, 1575};
    for (int i = 0; i < 2; ++i) {
        optResize[i] = new QRadioButton(i == 0 ? QStringLiteral("yes") : QStringLiteral("no"), fraAttributePanel);
        optResize[i]->move(units::TwipsToPixels(resizeLefts[i]), units::TwipsToPixels(630));
        grpResize_->addButton(optResize[i], i);
    }
    optResize[0]->setChecked(true);

    chkFrameBorder = new QCheckBox(QStringLiteral("Draw Frameborder"), fraAttributePanel);
    chkFrameBorder->setGeometry(tw(2220, 615, 1725, 270));
    chkFrameBorder->adjustSize();

    QLabel* lblMarginwidth = label(QStringLiteral("Marginwidth:"), fraAttributePanel, 195, 1005);
    txtMarginwidth = new QLineEdit(fraAttributePanel);
    txtMarginwidth->setGeometry(tw(1245, 975, 630, 270));
    QLabel* lblWidthUnit = label(QStringLiteral("pixel(s)"), fraAttributePanel, 1995, 1005);
    QLabel* lblMarginheight = label(QStringLiteral("Marginheight:"), fraAttributePanel, 195, 1365);
    txtMarginheight = new QLineEdit(fraAttributePanel);
    txtMarginheight->setGeometry(tw(1245, 1335, 630, 270));
    QLabel* lblHeightUnit = label(QStringLiteral("pixel(s)"), fraAttributePanel, 1995, 1365);
    // The designed places leave the captions less room than Linux fonts need ("Marginheight:" ran under
    // its box): the boxes and their units move right, both rows alike, so that every caption shows whole.
    const int captionsEnd = std::max(lblMarginwidth->geometry().right(), lblMarginheight->geometry().right()) + 1;
    const int shift = std::max(0, captionsEnd + units::TwipsToPixels(60) - txtMarginwidth->x());
    for (QWidget* w : {static_cast<QWidget*>(txtMarginwidth), static_cast<QWidget*>(txtMarginheight),
                       static_cast<QWidget*>(lblWidthUnit), static_cast<QWidget*>(lblHeightUnit)})
        w->move(w->x() + shift, w->y());

    lblNote = new QLabel(QStringLiteral("NOTE: Frameset constructions must be placed inside the <head></head> tags. "
                                        "Also the html site type frameset must be used."),
                         this);
    lblNote->setTextFormat(Qt::PlainText);
    lblNote->setWordWrap(true);
    lblNote->setGeometry(tw(120, 6990, 8835, 450));

    FitTabStrip(page);
    FitSourceColumn(boxHeading);

    connect(tabFrameAttributes, &QTabBar::currentChanged, this, [this] { tabFrameAttributes_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, &frmInsertFrame::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInsertFrame::cmdCancel_Click);
}

void frmInsertFrame::Form_Load() {
    for (size_t i = 1; i < picFrame.size(); ++i)
        picFrame[i]->setCursor(picFrame[0]->cursor());
    SelectedFrameType = 0;
    picFrame_Click(SelectedFrameType);
}

void frmInsertFrame::picFrame_Click(int index) {
    if (index < 0 || index >= static_cast<int>(picFrame.size())) return;
    const QPoint at = PictureTwips(index);
    shpSelection->move(units::TwipsToPixels(at.x() - 22), units::TwipsToPixels(at.y() - 20));
    SelectedFrameType = static_cast<int16_t>(index);
    tabFrameAttributesTag = QStringLiteral("1");
    PrepareFrameLayout(index);
}

void frmInsertFrame::FitTabStrip(QWidget* page) {
    // The designed strip is too narrow for four captions in Linux fonts (layout 24's "Bottom Right" was
    // cut): it grows to the width the widest layout's tabs need, with its page and group, into the free
    // room on the group's right; it never shrinks below its design.
    int need = 0;
    {
        const QSignalBlocker block(tabFrameAttributes);
        for (int layout = 0; layout < frame_layouts::kLayoutCount; ++layout) {
            while (tabFrameAttributes->count() > 0)
                tabFrameAttributes->removeTab(tabFrameAttributes->count() - 1);
            for (const frame_layouts::Word w : frame_layouts::Frames(layout))
                tabFrameAttributes->addTab(frame_layouts::TabCaption(w));
            need = std::max(need, tabFrameAttributes->sizeHint().width());
        }
        while (tabFrameAttributes->count() > 0)
            tabFrameAttributes->removeTab(tabFrameAttributes->count() - 1);
    }
    const int grow = std::max(0, need - tabFrameAttributes->width());
    if (grow == 0) return;
    tabFrameAttributes->resize(tabFrameAttributes->width() + grow, tabFrameAttributes->height());
    page->resize(page->width() + grow, page->height());
    fraFrameAttributes->resize(fraFrameAttributes->width() + grow, fraFrameAttributes->height());
    if (fraFrameAttributes->geometry().right() >= width()) setFixedWidth(fraFrameAttributes->geometry().right() + 8);
}

void frmInsertFrame::FitSourceColumn(QWidget* boxHeading) {
    // The designed label is narrow; its caption runs on over the gap up to the source box. In Linux
    // fonts the longest caption ("Bottom Right Frame") needs more than that gap: the label grows to the
    // widest caption of any layout, and the boxes with their heading move right by what it lacks,
    // keeping their width. The group grows with them; what lies to its right moves along.
    QLabel* lbl0 = lblFrameSourceDescription.first();
    QLineEdit* txt0 = txtFrameSourceDescription.first();
    const int gap = units::TwipsToPixels(30);
    int widest = 0;
    for (int layout = 0; layout < frame_layouts::kLayoutCount; ++layout)
        for (const frame_layouts::Word w : frame_layouts::Frames(layout)) {
            lbl0->setText(frame_layouts::LabelCaption(w));
            widest = std::max(widest, lbl0->sizeHint().width());
        }
    lbl0->clear();
    const int room = txt0->x() - gap - lbl0->x();
    lbl0->resize(std::max(room, widest), lbl0->height());
    const int shift = std::max(0, widest - room);
    if (shift == 0) return;
    for (QWidget* w : {static_cast<QWidget*>(txt0), boxHeading})
        w->move(w->x() + shift, w->y());

    // The boxes keep as much room to the group's right border as the labels have to its left one.
    const int overflow = txt0->geometry().right() + 1 + lbl0->x() - fraFrameSources->width();
    if (overflow <= 0) return;
    fraFrameSources->resize(fraFrameSources->width() + overflow, fraFrameSources->height());
    fraFrameAttributes->move(fraFrameAttributes->x() + overflow, fraFrameAttributes->y());
    if (fraFrameAttributes->geometry().right() >= width()) setFixedWidth(fraFrameAttributes->geometry().right() + 8);
}

void frmInsertFrame::PrepareFrameLayout(int layout) {
    const std::vector<frame_layouts::Word> frames = frame_layouts::Frames(layout);
    const int n = static_cast<int>(frames.size());
    if (n == 0) return;

    txtMarginheight->setText(QStringLiteral("0"));
    txtMarginwidth->setText(QStringLiteral("0"));

    while (lblFrameSourceDescription.size() > 1) {
        delete lblFrameSourceDescription.takeLast();
        delete txtFrameSourceDescription.takeLast();
    }

    {
        // Qt reports every removal and the first addition as a change of tab; the rebuild is no
        // change of the shown frame, so the switch must not run in the middle of it.
        const QSignalBlocker block(tabFrameAttributes);
        while (tabFrameAttributes->count() > 0)
            tabFrameAttributes->removeTab(tabFrameAttributes->count() - 1);
        for (int k = 1; k <= n; ++k)
            tabFrameAttributes->addTab(QString());
        tabFrameAttributes->setCurrentIndex(0);
    }

    QLabel* lbl0 = lblFrameSourceDescription.first();
    QLineEdit* txt0 = txtFrameSourceDescription.first();
    lbl0->setText(frame_layouts::LabelCaption(frames[0]));
    txt0->setText(frame_layouts::DefaultSource(frames[0]));
    for (int i = 1; i < n; ++i) {
        auto* lbl = new QLabel(fraFrameSources);
        lbl->setGeometry(lbl0->geometry());
        // Top = label 0's Top + i x (the height) + 125 x i; the text box below its predecessor + 10 x i.
        const int labelTop = kLabelTop + i * kLabelHeight + 125 * i;
        int boxTop = kBoxTop;
        for (int j = 1; j <= i; ++j)
            boxTop += kBoxHeight + 10 * j;
        lbl->move(lbl0->x(), units::TwipsToPixels(labelTop));
        auto* txt = new QLineEdit(fraFrameSources);
        txt->setGeometry(txt0->geometry());
        txt->move(txt0->x(), units::TwipsToPixels(boxTop));
        lbl->setText(frame_layouts::LabelCaption(frames[static_cast<size_t>(i)]));
        txt->setText(frame_layouts::DefaultSource(frames[static_cast<size_t>(i)]));
        lbl->show();
        txt->show();
        lblFrameSourceDescription << lbl;
        txtFrameSourceDescription << txt;
    }

    // Also for the one-frame layout: nothing of the previous layout's table survives.
    FrameAttributes.assign(static_cast<size_t>(n) + 1, FrameAttributeRecord{});

    for (int k = 1; k <= n; ++k)
        tabFrameAttributes->setTabText(k - 1, frame_layouts::TabCaption(frames[static_cast<size_t>(k - 1)]));
}

void frmInsertFrame::StoreShownValues() {
    int16_t scrolling = 0;
    for (int i = 0; i < 3; ++i)
        if (optScrolling[i]->isChecked()) scrolling = static_cast<int16_t>(i);
    const int16_t resize = optResize[1]->isChecked() ? 1 : 0;
    const long long prev = vb::CLng(vb::Val(tabFrameAttributesTag));
    if (prev < 0 || prev >= static_cast<long long>(FrameAttributes.size())) return;
    FrameAttributeRecord& a = FrameAttributes[static_cast<size_t>(prev)];
    a.Scrolling = scrolling;
    a.Resize = resize;
    a.Border = chkFrameBorder->isChecked() ? 1 : 0;
    // A margin that does not fit leaves the stored one as it was.
    if (const auto h = frame_attributes::MarginValue(txtMarginheight->text())) a.MarginHeight = *h;
    if (const auto w = frame_attributes::MarginValue(txtMarginwidth->text())) a.MarginWidth = *w;
}

void frmInsertFrame::ShowValues(int frame) {
    if (frame < 0 || frame >= static_cast<int>(FrameAttributes.size())) return;
    const FrameAttributeRecord& a = FrameAttributes[static_cast<size_t>(frame)];
    if (a.Scrolling >= 0 && a.Scrolling < 3) optScrolling[a.Scrolling]->setChecked(true);
    chkFrameBorder->setChecked(a.Border == 1);
    if (a.Resize >= 0 && a.Resize < 2) optResize[a.Resize]->setChecked(true);
    txtMarginheight->setText(QString::number(a.MarginHeight));
    txtMarginwidth->setText(QString::number(a.MarginWidth));
}

void frmInsertFrame::tabFrameAttributes_Click() {
    const int now = tabFrameAttributes->currentIndex() + 1;
    StoreShownValues();
    tabFrameAttributesTag = QString::number(now);
    ShowValues(now);
}

QString frmInsertFrame::SetFrameSourceTag(int layout) const {
    QStringList sources;
    for (const QLineEdit* t : txtFrameSourceDescription)
        sources << t->text();
    return frameset::frameset_text(layout, sources, FrameAttributes);
}

void frmInsertFrame::cmdOk_Click() {
    StoreShownValues();
    const QString text = SetFrameSourceTag(SelectedFrameType);
    // Without a frameset there is nothing to put in, and the document's selection stays as it is.
    if (!text.isEmpty()) insertion::ReplaceSelection(text);
    accept();
}

void frmInsertFrame::cmdCancel_Click() {
    reject();
}
