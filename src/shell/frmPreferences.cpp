/*
 * Shows a Properties dialog of seven pages, chosen with a tab strip, that edits the shared Prefs
 * record. buildControls places every page and control in twips, and connectHandlers ties option
 * buttons, being turned on, to the *_Click enabling rules. Form_Load centres the window, positions
 * the current page, rereads the preferences and sets every control from a copy of Prefs. OK first
 * checks every text with TextsCanBeStored, then fills, normalises and writes Prefs, restoring the
 * old record if writing fails. After a successful write it restyles open editors, applies the
 * panel font size and reloads the construction databases. The path buttons open frmPathSelect,
 * which writes back into the box of the page that is showing.
 */
#include "shell/frmPreferences.h"

#include "assistants/font_families.h"
#include "constructions/construction_trees.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "platform/cp1252.h"
#include "platform/exact_text.h"
#include "platform/folders.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/rich_text_box.h"
#include "platform/shell_exec.h"
#include "platform/text_box_drops.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "platform/vb_events.h"
#include "platform/vb_math.h"
#include "shell/frmPathSelect.h"
#include "shell/main_window.h"
#include "shell/preferences.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

constexpr auto tw = &units::TwipsRect;

// Places the widget in its parent's coordinates from a twips rectangle and returns it, so that
// creation and placement fit in one expression.
template <typename W> W* place(W* w, int left, int top, int width, int height) {
    w->setGeometry(tw(left, top, width, height));
    return w;
}

// Buttons that share a group exclude each other, so each pair or row of options below has exactly
// one choice at a time.
QRadioButton* option(const QString& caption, QWidget* parent, QButtonGroup* group) {
    auto* b = new QRadioButton(caption, parent);
    group->addButton(b);
    return b;
}

// The standard folder for temporary data is this user's private temporary folder: the caption names it
// as the program finds it. A name too long for the option is shortened in its middle; the tooltip holds
// it whole.
void NameStandardTempFolder(QRadioButton* b) {
    const QString folder = folders::PrivateTempFolder();
    if (folder.isEmpty()) { // none can be made: no folder to name
        b->setText(QStringLiteral("Standard Path"));
        return;
    }
    // The folder's name exactly: an "&" in it is shown, not taken as the option's key.
    const auto caption = [](const QString& shown) {
        return exact_text::Caption(QStringLiteral("Standard Path (%1)").arg(shown));
    };
    // The caption is first set with the whole folder name; the loop below shortens it only if the
    // option is too narrow.
    b->setText(caption(folder));
    b->setToolTip(exact_text::ToolTip(folder));
    const QFontMetrics fm = b->fontMetrics();
    // room starts as the pixel width of the whole name. Each pass takes off the overflow, meaning
    // the caption's preferred width minus the option's width, and elides the name in the middle to
    // that room. For example, with an overflow of 70 px and a room of 600 px, the next try has 530
    // px. The loop ends when the caption fits or the room reaches 0.
    int room = fm.horizontalAdvance(folder);
    for (int over = b->sizeHint().width() - b->width(); over > 0 && room > 0;
         over = b->sizeHint().width() - b->width()) {
        room = std::max(0, room - over);
        b->setText(caption(fm.elidedText(folder, Qt::ElideMiddle, room)));
    }
}

QLabel* label(const QString& caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Null entries are skipped.
void setEnabledAll(std::initializer_list<QWidget*> widgets, bool on) {
    for (QWidget* w : widgets)
        if (w) w->setEnabled(on);
}

// Overload for the fixed option rows, such as the four thumbnail heights.
template <size_t N> void setEnabledAll(const std::array<QRadioButton*, N>& widgets, bool on) {
    for (QWidget* w : widgets)
        w->setEnabled(on);
}

// Returns -1 when no option in the row is checked. Callers storing an index raise that to 0.
template <size_t N> int checkedIndex(const std::array<QRadioButton*, N>& options) {
    for (size_t i = 0; i < N; ++i)
        if (options[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

template <size_t N> void selectIndex(const std::array<QRadioButton*, N>& options, qint64 index) {
    // A stored index outside the row leaves every option as it was: 7 for a row of four checks
    // nothing.
    if (index >= 0 && index < static_cast<qint64>(N)) options[static_cast<size_t>(index)]->setChecked(true);
}

// The record's flags use vbTrue/vbFalse, not 1/0. The thumbnail name and frame flags below are the
// exception: they store 1 and 0.
int16_t flag(bool on) {
    return on ? vbTrue : vbFalse;
}

// The number that starts a text, to the nearest whole number (halves to the even neighbour).
double leadingNumber(const QString& text) {
    // "10.5" gives 10 and "11.5" gives 12; callers treat a result of 0 or below as no size.
    return vb::RoundHalfEven(vb::Val(text));
}

// The widths of the record's text fields that the boxes fill.
constexpr int kPathWidth = 500;
constexpr int kExtensionWidth = 10;

// Why the settings cannot store a box's text (trimmed): characters Windows-1252 lacks, or a text longer
// than its field where cutting it would name another file (the extension is cut, as the record has it);
// "" when they can.
QString StoreRefusal(const QString& what, const QString& value, int width, bool cutIsRefused) {
    // The encoding check comes first, so a text that is both too long and unencodable reports its
    // characters. what is empty when only the yes/no result is wanted, as for drops.
    if (const QString bad = cp1252::unencodable(value); !bad.isEmpty())
        return QStringLiteral("%1 holds characters that the settings cannot store: %2\n\nPlease choose one "
                              "without them.")
            .arg(what, preferences::QuotedCharacters(bad));
    // With a 500-character limit, a 501-character path is refused as "501 characters long; ... at
    // most 500". A 12-character extension passes here because cutIsRefused is false for it.
    if (cutIsRefused && value.size() > width)
        return QStringLiteral("%1 is %2 characters long; the settings hold at most %3.\n\nPlease choose a "
                              "shorter one.")
            .arg(what)
            .arg(value.size())
            .arg(width);
    return QString();
}

// A drop that OK would refuse is refused while it is still dragged, as it lands anywhere in the box.
void RefuseDropsItCannotStore(QLineEdit* box, int width, bool cutIsRefused) {
    text_box_drops::SetRefusal(box, [box, width, cutIsRefused](const QString& dropped) {
        // Judges the box's current text with the dropped text added, trimmed as OK would store it.
        // A non-empty refusal means the drop is refused.
        return !StoreRefusal(QString(), TrimBlanks(box->text() + dropped), width, cutIsRefused).isEmpty();
    });
}

void applyEditorFont(frmHTMLChild& w, const QString& name, int size) {
    // Only the family and point size are set; all four style flags are cleared, so both boxes show
    // the plain font.
    const auto restyle = [&](RichTextBox* box) {
        if (!box) return;
        QFont f = box->font();
        f.setFamily(name);
        f.setPointSize(size);
        f.setUnderline(false);
        f.setItalic(false);
        f.setBold(false);
        f.setStrikeOut(false);
        box->setFont(f);
        box->setSelStart(0); // the caret goes to the start of the text, nothing stays selected
    };
    restyle(w.txthtml);
    restyle(w.rtfLineNumber);
    // Runs after both boxes have the new font, since the column is laid out from it.
    w.LayOutLineNumberColumn(); // the new font's rows and numbers
}

} // namespace

const QStringList& frmPreferences::FontSizes() {
    // Built once from the offered sizes and shared by the size box, Form_Load's lookup and OK's
    // check, so a size's index in the box is its index here.
    static const QStringList sizes = [] {
        QStringList out;
        for (const int16_t s : preferences::OfferedEditorFontSizes())
            out << QString::number(s);
        return out;
    }();
    return sizes;
}

frmPreferences::frmPreferences(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("Properties"));
    setFixedSize(units::TwipsToPixels(8895), units::TwipsToPixels(4470));
    // Building comes before connecting, so no handler runs while the controls are created and
    // checked.
    buildControls();
    connectHandlers();
}

void frmPreferences::buildControls() {
    tbsOptions = new QTabBar(this);
    tbsOptions->setExpanding(false);
    tbsOptions->setDrawBase(false);
    tbsOptions->setElideMode(Qt::ElideNone);
    // All seven captions in the strip's designed width: a small type, narrow tab margins, and the
    // captions of several words on two lines (one row of whole one-line captions needs about 700
    // pixels, the strip has 494).
    QFont tabFont = tbsOptions->font();
    tabFont.setPointSize(8);
    tbsOptions->setFont(tabFont);
    // With scroll buttons off, tabs that do not fit are squeezed rather than scrolled.
    tbsOptions->setUsesScrollButtons(false);
    // The tab box of a style sheet is one line high whatever its caption holds: the two-line captions
    // would be cut at top and bottom. Each tab is made two lines high.
    tbsOptions->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 2px 5px; min-height: %1px; }")
                                  .arg(2 * QFontMetrics(tabFont).lineSpacing()));
    struct Tab {
        const char* caption;
        const char* tooltip;
        const char* frame;
        // width is the page's width in twips; the pages differ by a few tens of twips.
        int width;
    };
    static const Tab tabs[kTabCount] = {
        {"Previewer", "Html Previewer Application", "Preview Application", 7215},
        {"Image Browser", "Image Preview Settings", "Image Browser", 7185},
        {"Application", "Set Application Properties", "Application", 7245},
        {"Editor Window", "Set Editor Window Properties", "Editor Window", 7245},
        {"Self Constructions Builder", "Set Data Path For Self Builded Constructions", "Self Builded Constructions",
         7230},
        {"Temporary Data", "Temporary Data", "Path for Temporary Data", 7230},
        {"Java", "Java", "Path for Java", 7230},
    };
    // The strip's tabs on top of a framed body of the strip's designed size; the pages lie on the body.
    const QRect strip = tw(105, 105, 7410, 4245);
    // The body is placed only after the strip's height is known.
    tabBody_ = new QFrame(this);
    tabBody_->setFrameShape(QFrame::StyledPanel);
    for (int i = 0; i < kTabCount; ++i) {
        QString caption = QString::fromLatin1(tabs[i].caption);
        // The line break at the blank nearest the middle.
        qsizetype cut = -1;
        // Picks the blank with the smallest distance to the caption's middle. "Self Constructions
        // Builder" has 26 characters and blanks at 4 and 18: |26 - 8| = 18 and |26 - 36| = 10, so
        // it breaks as "Self Constructions" / "Builder". A one-word caption has no blank and stays
        // on one line.
        for (qsizetype b = caption.indexOf(u' '); b > 0; b = caption.indexOf(u' ', b + 1))
            if (cut < 0 || std::abs(caption.size() - 2 * b) < std::abs(caption.size() - 2 * cut)) cut = b;
        if (cut > 0) caption[cut] = u'\n';
        tbsOptions->addTab(caption);
        tbsOptions->setTabToolTip(i, QString::fromLatin1(tabs[i].tooltip));
    }
    const int stripHeight = tbsOptions->sizeHint().height();
    tbsOptions->setGeometry(strip.left(), strip.top(), strip.width(), stripHeight);
    // The taller tabs push the pages down, and the body and the window grow by as much, so that no page
    // lies over the tabs.
    const int designedPageTop = units::TwipsToPixels(480);
    // pageTop_ is in pixels. For example, with a designed page top of 32 px and a strip at 7 px
    // that is 40 px high, pageTop_ = max(32, 7 + 40 + 4) = 51, and grown = 19.
    pageTop_ = std::max(designedPageTop, strip.top() + stripHeight + 4);
    const int grown = pageTop_ - designedPageTop;
    // The body starts one pixel above the strip's bottom, so the tabs' lower edge overlaps its
    // frame line.
    tabBody_->setGeometry(strip.left(), strip.top() + stripHeight - 1, strip.width(),
                          strip.height() - stripHeight + 1 + grown);
    // The fixed window size set in the constructor grows by the same pixels as the pages moved
    // down.
    setFixedSize(width(), height() + grown);
    for (int i = 0; i < kTabCount; ++i) {
        // Every page is created at the designed top of 480 twips; tbsOptions_Click moves the
        // selected one to pageTop_ and the others off screen.
        picOptions[i] = place(new QWidget(this), 180, 480, tabs[i].width, 3750);
        fraSample[i] = new QGroupBox(QString::fromLatin1(tabs[i].frame), picOptions[i]);
        // Each page's group box fills the page; its caption is the page's frame title, not the tab
        // caption.
        fraSample[i]->setGeometry(0, 0, picOptions[i]->width(), picOptions[i]->height());
    }

    // OK and Cancel lie outside the pages, so they stay reachable on every tab.
    cmdOk = place(new QPushButton(QStringLiteral("OK"), this), 7665, 450, 1095, 375);
    cmdCancel = place(new QPushButton(QStringLiteral("Cancel"), this), 7665, 930, 1095, 375);

    // Tab 1, Previewer.
    QWidget* page = fraSample[0];
    auto* previewGroup = new QButtonGroup(this);
    optStandartWebBrowser =
        place(option(QStringLiteral("Use Standard Web Browser Application"), page, previewGroup), 240, 300, 4500, 285);
    optOtherPreViewer =
        place(option(QStringLiteral("Use Preview Application"), page, previewGroup), 240, 600, 4500, 285);
    txtApplictationPath = place(new QLineEdit(page), 240, 930, 6735, 315);
    cmdSelectApplication = place(new QPushButton(QStringLiteral("Select Application"), page), 5175, 1290, 1800, 345);
    // The dialog's Filter takes "description|pattern", here one entry that matches every file
    // name.
    cdgOtherPreviewApp.DialogTitle = QStringLiteral("Select PreView Application");
    // A program here is any file the user may execute, whatever its name.
    cdgOtherPreviewApp.Filter = QStringLiteral("Program Files|*");
    place(separator(page), 240, 1725, 6735, 30);
    auto* bindingGroup = new QButtonGroup(this);
    optOtherFileBinding[0] = place(option(QStringLiteral("No File Binding"), page, bindingGroup), 240, 1830, 2400, 285);
    optOtherFileBinding[1] =
        place(option(QStringLiteral("Use File Binding"), page, bindingGroup), 2760, 1830, 2400, 285);
    lblFileExtension[0] = place(label(QStringLiteral("File Extension:"), page), 240, 2220, 1455, 255);
    txtFileExtension = place(new QLineEdit(page), 1740, 2190, 1335, 315);
    lblFileExtension[2] = place(label(QStringLiteral("Command Line:"), page), 240, 2610, 1455, 255);
    txtFileBinding = place(new QLineEdit(page), 1740, 2580, 5235, 315);
    lblNoteFileBinding = place(
        label(QStringLiteral("NOTE: File Binding is the possibility to launch a file type with a programm."), page),
        240, 3030, 6735, 555);
    lblNoteFileBinding->setWordWrap(true);

    // Tab 2, Image Browser.
    page = fraSample[1];
    auto* imageGroup = new QButtonGroup(this);
    optStandardImageSettings =
        place(option(QStringLiteral("Use Standard Image Settings"), page, imageGroup), 240, 300, 3300, 285);
    optOtherImageSettings = place(option(QStringLiteral("Use Image Settings"), page, imageGroup), 3660, 300, 3300, 285);
    fraOtherImageSettings = place(new QGroupBox(page), 240, 600, 6705, 2550);
    lblText[0] = place(label(QStringLiteral("Thumbnail Canvas Height"), fraOtherImageSettings), 120, 150, 4000, 255);
    lblText[1] = place(label(QStringLiteral("Thumbnail Canvas Width"), fraOtherImageSettings), 120, 750, 4000, 255);
    lblText[2] = place(label(QStringLiteral("Selection Shape Color"), fraOtherImageSettings), 120, 1710, 4000, 255);
    const char* steps[4] = {"small", "medium", "large", "big"};
    const char* colours[4] = {"red", "green", "blue", "yellow"};
    auto* heightGroup = new QButtonGroup(this);
    auto* widthGroup = new QButtonGroup(this);
    auto* colourGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        // The four options of each row start at 360, 1860, 3360 and 4860 twips; the row position
        // is the index stored in the record.
        const int left = 360 + i * 1500;
        optImageHeight[i] =
            place(option(QString::fromLatin1(steps[i]), fraOtherImageSettings, heightGroup), left, 420, 1400, 285);
        optImageWidth[i] =
            place(option(QString::fromLatin1(steps[i]), fraOtherImageSettings, widthGroup), left, 1020, 1400, 285);
        optShapeColor[i] =
            place(option(QString::fromLatin1(colours[i]), fraOtherImageSettings, colourGroup), left, 1980, 1400, 285);
    }
    chkShowFilenames =
        place(new QCheckBox(QStringLiteral("Show Filenames"), fraOtherImageSettings), 120, 1380, 2900, 285);
    chkShowImageBorder =
        place(new QCheckBox(QStringLiteral("Show Image Border"), fraOtherImageSettings), 3120, 1380, 2900, 285);
    lblOtherImageSettings =
        place(label(QStringLiteral(
                        "Note: Thumbnail size settings follows the count of Thumbnails which will be showed per row"),
                    page),
              240, 3180, 6705, 510);
    lblOtherImageSettings->setWordWrap(true);

    // Tab 3, Application.
    page = fraSample[2];
    auto* appGroup = new QButtonGroup(this);
    optUseAppStandard =
        place(option(QStringLiteral("Use Application Font Standard"), page, appGroup), 240, 300, 4500, 285);
    optUseOtherAppProperties =
        place(option(QStringLiteral("Select Font Settings"), page, appGroup), 240, 600, 4500, 285);
    // Disabling this frame with the standard font option disables the size options it holds as
    // well.
    fraOtherAppProperties = place(new QGroupBox(page), 240, 930, 6765, 900);
    lblDescript = place(label(QStringLiteral("Application Font Size"), fraOtherAppProperties), 120, 240, 2400, 255);
    const char* appSizes[4] = {"small", "normal", "large", "larger"};
    auto* appSizeGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i)
        optAppFontSize[i] = place(option(QString::fromLatin1(appSizes[i]), fraOtherAppProperties, appSizeGroup),
                                  120 + i * 1500, 540, 1400, 285);
    place(separator(page), 240, 1980, 6765, 30);
    chkShowStartWindow = place(new QCheckBox(QStringLiteral("Show Startup Splash Window"), page), 240, 2100, 4500, 285);
    chkForceDatabaseLoading = place(new QCheckBox(QStringLiteral("Speed up Load"), page), 240, 2430, 4500, 285);
    chkForceDatabaseLoading->setToolTip(QStringLiteral("Speed database loading through freezing in the screen"));
    place(separator(page), 240, 2820, 6765, 30);

    // Tab 4, Editor Window.
    page = fraSample[3];
    auto* editorGroup = new QButtonGroup(this);
    optEditorWindowProperties[0] =
        place(option(QStringLiteral("Use Standard Settings"), page, editorGroup), 240, 300, 2700, 285);
    optEditorWindowProperties[1] =
        place(option(QStringLiteral("Use Settings"), page, editorGroup), 3060, 300, 2700, 285);
    // Disabling this frame would disable the caption label inside it, hence "Actual Font:" lies on
    // the page over it.
    fraFontStyle = place(new QGroupBox(QStringLiteral("Font Style"), page), 240, 630, 3480, 2640);
    lstFontNames = place(new QListWidget(fraFontStyle), 120, 270, 3240, 1860);
    lstFontNames->setSortingEnabled(true);
    // "Actual Font:" stays enabled while the frame around it is disabled, so it lies over the frame
    // rather than inside it (a disabled frame disables everything it holds).
    lblActualFontCaption = place(label(QStringLiteral("Actual Font:"), page), 240 + 120, 630 + 2190, 1140, 255);
    lblActualFont = place(label(QString(), fraFontStyle), 1320, 2190, 2040, 255);
    fraFontSize = place(new QGroupBox(QStringLiteral("Font Size"), page), 3840, 630, 1500, 780);
    cboFontsize = place(new QComboBox(fraFontSize), 120, 300, 1260, 315);
    cboFontsize->addItems(FontSizes());
    // No size is selected until Form_Load chooses one; the size handler ignores index -1.
    cboFontsize->setCurrentIndex(-1);
    fraPreview = place(new QGroupBox(QStringLiteral("Preview"), page), 3840, 1500, 3165, 1770);
    lblPreview = place(new QLabel(QStringLiteral("Abcde"), fraPreview), 120, 270, 2925, 1380);
    lblPreview->setAlignment(Qt::AlignCenter);
    lblTabulatorCount = place(label(QStringLiteral("Tabulator Count:"), page), 240, 3390, 1500, 255);
    txtTabulatorCount = place(new QLineEdit(page), 1800, 3360, 600, 315);

    // Tab 5, Self Constructions Builder.
    page = fraSample[4];
    auto* dataGroup = new QButtonGroup(this);
    optSelfConstructionsPath[0] =
        place(option(QStringLiteral("Standard Path for Storing Self Builded Constructions Data and Quickbar Entries"),
                     page, dataGroup),
              240, 300, 6870, 285);
    optSelfConstructionsPath[1] =
        place(option(QStringLiteral("Select Path for Storing Self Builded Constructions Data and Quickbar Entries"),
                     page, dataGroup),
              240, 630, 6870, 285);
    // The smaller type is set after the options are placed, so their geometry stays at the
    // designed size.
    for (QRadioButton* o : optSelfConstructionsPath) { // long captions: a smaller type keeps them whole
        QFont f = o->font();
        f.setPointSize(8);
        o->setFont(f);
    }
    txtOtherConstructionsPath = place(new QLineEdit(page), 240, 1050, 5310, 315);
    cmdSelectPath = place(new QPushButton(QStringLiteral("Select ..."), page), 5670, 1035, 1320, 345);

    // Tab 6, Temporary Data.
    page = fraSample[5];
    auto* tempGroup = new QButtonGroup(this);
    optTemporaryDataPath[0] = place(option(QString(), page, tempGroup), 240, 300, 6750, 285);
    // Must follow place(), since the shortening compares the caption with the option's designed
    // width.
    NameStandardTempFolder(optTemporaryDataPath[0]);
    optTemporaryDataPath[1] = place(option(QStringLiteral("Select Path"), page, tempGroup), 240, 630, 6750, 285);
    txtOtherTemporaryPath = place(new QLineEdit(page), 240, 1050, 5310, 315);
    cmdSelectOtherTemporaryPath = place(new QPushButton(QStringLiteral("Select ..."), page), 5670, 1035, 1320, 345);

    // Tab 7, Java.
    page = fraSample[6];
    place(label(QStringLiteral("Path for Compiler:"), page), 240, 300, 3000, 255);
    place(label(QStringLiteral("Path for Applet Viewer:"), page), 240, 1080, 3000, 255);
    for (int i = 0; i < 2; ++i) {
        // The two rows lie 780 twips apart: boxes at 585 and 1365, buttons at 570 and 1350.
        txtJavaPath[i] = place(new QLineEdit(page), 240, 585 + i * 780, 5310, 315);
        cmdSelectJava[i] = place(new QPushButton(QStringLiteral("Select ..."), page), 5670, 570 + i * 780, 1320, 345);
    }

    // Paths are refused beyond 500 characters; the extension is only checked for characters, since
    // the record cuts it to 10.
    for (QLineEdit* path : {txtApplictationPath, txtFileBinding, txtOtherConstructionsPath, txtOtherTemporaryPath,
                            txtJavaPath[0], txtJavaPath[1]})
        RefuseDropsItCannotStore(path, kPathWidth, true);
    RefuseDropsItCannotStore(txtFileExtension, kExtensionWidth, false);

    // No button is the default: Enter presses nothing; Esc is Cancel.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The dialog sees every key before its controls do (Ctrl+Tab).
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frmPreferences::connectHandlers() {
    const auto onSelect = [this](QRadioButton* b, auto handler) {
        // Switching a group sends toggled(false) to the old option and toggled(true) to the new
        // one. Only the new one calls its rule, so each switch runs one handler.
        connect(b, &QRadioButton::toggled, this, [handler](bool on) {
            if (on) handler();
        });
    };
    onSelect(optStandardImageSettings, [this] { optStandardImageSettings_Click(); });
    onSelect(optOtherImageSettings, [this] { optOtherImageSettings_Click(); });
    onSelect(optStandartWebBrowser, [this] { optStandartWebBrowser_Click(); });
    onSelect(optOtherPreViewer, [this] { optOtherPreViewer_Click(); });
    onSelect(optUseAppStandard, [this] { optUseAppStandard_Click(); });
    onSelect(optUseOtherAppProperties, [this] { optUseOtherAppProperties_Click(); });
    for (int i = 0; i < 2; ++i) {
        onSelect(optOtherFileBinding[i], [this, i] { optOtherFileBinding_Click(i); });
        onSelect(optSelfConstructionsPath[i], [this, i] { optSelfConstructionsPath_Click(i); });
        onSelect(optEditorWindowProperties[i], [this, i] { optEditorWindowProperties_Click(i); });
        onSelect(optTemporaryDataPath[i], [this, i] { optTemporaryDataPath_Click(i); });
        connect(cmdSelectJava[i], &QPushButton::clicked, this, [this, i] { cmdSelectJava_Click(i); });
    }
    // Height and width rows are linked both ways. setChecked on an option already checked sends no
    // toggled, so the two handlers stop after one round.
    for (int i = 0; i < 4; ++i) {
        onSelect(optImageHeight[i], [this, i] { optImageHeight_Click(i); });
        onSelect(optImageWidth[i], [this, i] { optImageWidth_Click(i); });
    }
    // Row -1 comes when the list is cleared in Form_Load and is ignored.
    connect(lstFontNames, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) lstFontNames_Click();
    });
    connect(cboFontsize, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) cboFontsize_Click();
    });
    connect(cmdSelectApplication, &QPushButton::clicked, this, &frmPreferences::cmdSelectApplication_Click);
    connect(cmdSelectPath, &QPushButton::clicked, this, &frmPreferences::cmdSelectPath_Click);
    connect(cmdSelectOtherTemporaryPath, &QPushButton::clicked, this,
            &frmPreferences::cmdSelectOtherTemporaryPath_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmPreferences::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPreferences::cmdCancel_Click);
    // The strip reports a new selection whether the user or the code made it.
    connect(tbsOptions, &QTabBar::currentChanged, this, &frmPreferences::tbsOptions_Click);
}

int frmPreferences::SelectedTab() const {
    // Tabs are counted from 1: strip index 0 is tab 1.
    return tbsOptions->currentIndex() + 1;
}

void frmPreferences::SelectTab(int tab) {
    // Any value outside 1..7 leaves the strip as it is.
    if (tab >= 1 && tab <= kTabCount) tbsOptions->setCurrentIndex(tab - 1);
}

// ---------------------------------------------------------------- pages and keys

void frmPreferences::tbsOptions_Click() {
    const int s = SelectedTab();
    // Pages are never hidden. The selected one is enabled and moved to the page top; each other
    // one is moved 20000 twips to the left and disabled, so its controls take neither focus nor
    // keys.
    for (int i = 0; i < kTabCount; ++i) {
        if (i == s - 1) {
            picOptions[i]->setEnabled(true);
            picOptions[i]->move(units::TwipsToPixels(180), pageTop_);
        } else {
            picOptions[i]->move(units::TwipsToPixels(-20000), picOptions[i]->y());
            picOptions[i]->setEnabled(false);
        }
    }
    // Pages 2 and 3 (widths 7185 and 7245 twips) are given page 1's size (7215), and their frames
    // page 1's frame geometry.
    if (s == 2 || s == 3) {
        picOptions[s - 1]->resize(picOptions[0]->size());
        // Pending events are processed between the page resize and the frame copy, and again once
        // all pages are placed.
        QCoreApplication::processEvents();
        fraSample[s - 1]->setGeometry(fraSample[0]->geometry());
    }
    QCoreApplication::processEvents();
}

void frmPreferences::Form_KeyDown(int& keyCode, int shift) {
    // Only Ctrl+Tab counts. Ctrl+Shift+Tab brings a different shift mask and passes through.
    if (keyCode != vb::vbKeyTab || shift != vb::vbCtrlMask) return;
    const int s = SelectedTab();
    // Steps forward and wraps from tab 7 back to tab 1.
    SelectTab(s >= kTabCount ? 1 : s + 1);
    // A key code of 0 tells the callers that the key was used.
    keyCode = 0;
}

void frmPreferences::keyPressEvent(QKeyEvent* e) {
    int keyCode = vb::KeyCodeOf(e);
    if (keyCode != 0) {
        Form_KeyDown(keyCode, vb::ShiftCodeOf(e->modifiers()));
        // A used key is not passed on to QDialog.
        if (keyCode == 0) return;
    }
    QDialog::keyPressEvent(e);
}

bool frmPreferences::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        int keyCode = vb::KeyCodeOf(k);
        if (keyCode != 0) {
            Form_KeyDown(keyCode, vb::ShiftCodeOf(k->modifiers()));
            // Returning true stops the key before the child control sees it.
            if (keyCode == 0) return true;
        }
    }
    // Every other event goes on to the default filtering.
    return QDialog::eventFilter(watched, e);
}

// ---------------------------------------------------------------- enabling rules

void frmPreferences::optStandardImageSettings_Click() {
    // The frame is disabled as well as its contents; the note label below it is not in the frame
    // and is listed separately.
    setEnabledAll({fraOtherImageSettings, lblOtherImageSettings, lblText[0], lblText[1], lblText[2], chkShowFilenames,
                   chkShowImageBorder},
                  false);
    setEnabledAll(optImageHeight, false);
    setEnabledAll(optImageWidth, false);
    setEnabledAll(optShapeColor, false);
}

void frmPreferences::optOtherImageSettings_Click() {
    setEnabledAll({fraOtherImageSettings, lblOtherImageSettings, lblText[0], lblText[1], lblText[2], chkShowFilenames,
                   chkShowImageBorder},
                  true);
    setEnabledAll(optImageHeight, true);
    setEnabledAll(optImageWidth, true);
    setEnabledAll(optShapeColor, true);
}

void frmPreferences::optStandartWebBrowser_Click() {
    // The box and its button are disabled, but the path text is kept and checked at OK.
    setEnabledAll({txtApplictationPath, cmdSelectApplication}, false);
}

void frmPreferences::optOtherPreViewer_Click() {
    setEnabledAll({txtApplictationPath, cmdSelectApplication}, true);
}

void frmPreferences::optOtherFileBinding_Click(int index) {
    // Only option 1 ("Use File Binding") enables the extension and command line boxes and their
    // labels.
    setEnabledAll({txtFileBinding, txtFileExtension, lblFileExtension[0], lblFileExtension[2], lblNoteFileBinding},
                  index == 1);
}

void frmPreferences::optUseAppStandard_Click() {
    setEnabledAll({fraOtherAppProperties, lblDescript}, false);
    setEnabledAll(optAppFontSize, false);
}

void frmPreferences::optUseOtherAppProperties_Click() {
    setEnabledAll({fraOtherAppProperties, lblDescript}, true);
    setEnabledAll(optAppFontSize, true);
}

void frmPreferences::optSelfConstructionsPath_Click(int index) {
    setEnabledAll({cmdSelectPath, txtOtherConstructionsPath}, index == 1);
}

void frmPreferences::optEditorWindowProperties_Click(int index) {
    // Form_Load calls this directly with the index from the record, so it checks the option
    // itself. Coming from the option's own toggle, that setChecked changes nothing and sends no
    // second signal.
    if (index < 0 || index > 1) return;
    optEditorWindowProperties[index]->setChecked(true);
    setEnabledAll(
        {fraFontStyle, lstFontNames, lblActualFont, cboFontsize, lblPreview, lblTabulatorCount, txtTabulatorCount},
        index == 1);
}

void frmPreferences::optTemporaryDataPath_Click(int index) {
    setEnabledAll({txtOtherTemporaryPath, cmdSelectOtherTemporaryPath}, index == 1);
}

void frmPreferences::optImageHeight_Click(int index) {
    // Choosing height i also chooses width i, so a thumbnail stays square in steps.
    optImageWidth[index]->setChecked(true);
}

void frmPreferences::optImageWidth_Click(int index) {
    optImageHeight[index]->setChecked(true);
}

void frmPreferences::lstFontNames_Click() {
    // Only the preview changes; the name stored at OK is read from the list's current item.
    const QListWidgetItem* item = lstFontNames->currentItem();
    if (!item) return;
    QFont f = lblPreview->font();
    f.setFamily(TrimBlanks(item->text()));
    lblPreview->setFont(f);
}

void frmPreferences::cboFontsize_Click() {
    // A size that rounds to 0 or below leaves the preview at its old size.
    const double size = leadingNumber(cboFontsize->currentText());
    if (size <= 0) return;
    QFont f = lblPreview->font();
    f.setPointSizeF(size);
    lblPreview->setFont(f);
}

// ---------------------------------------------------------------- pickers

void frmPreferences::cmdSelectApplication_Click() {
    // ShowOpen's result together with an empty file title both count as no choice.
    const bool chosen = cdgOtherPreviewApp.ShowOpen(this);
    if (!chosen || cdgOtherPreviewApp.FileTitle.isEmpty()) {
        // Clearing the box and checking the standard browser option leaves no stale path behind.
        // The option's toggle also disables the box.
        txtApplictationPath->clear();
        optStandartWebBrowser->setChecked(true);
        return;
    }
    // A file that cannot be run is refused with a message and treated like a cancelled choice.
    if (shell_exec::IsExecutableFile(cdgOtherPreviewApp.FileName)) {
        txtApplictationPath->setText(cdgOtherPreviewApp.FileName);
        return;
    }
    MsgBox(QStringLiteral("The File you have selected is not an executable one!"), vb::vbExclamation + vb::vbOKOnly,
           QStringLiteral("Wrong File Type"));
    optStandartWebBrowser->setChecked(true);
    txtApplictationPath->clear();
}

void frmPreferences::cmdSelectJava_Click(int index) {
    if (index < 0 || index > 1) return;
    // The dialogs keep their titles; the programs themselves carry no ".exe" here.
    static const char* titles[2] = {"Select Path for javac.exe", "Select Path for appletviewer.exe"};
    static const char* programs[2] = {"javac", "appletviewer"};
    const QString program = QString::fromLatin1(programs[index]);
    cdgSelectJava.DialogTitle = QString::fromLatin1(titles[index]);
    // Both the name and the pattern of the filter are the bare program name, so only files called
    // exactly "javac" or "appletviewer" are offered.
    cdgSelectJava.Filter = program + u'|' + program;
    // The previous choice is cleared so that the dialog does not open on it.
    cdgSelectJava.FileName.clear();
    // A chosen file whose title is not exactly the program name, such as "javac.sh" for the
    // compiler, empties the box as a cancel does.
    if (!cdgSelectJava.ShowOpen(this) || TrimBlanks(cdgSelectJava.FileTitle) != program) {
        txtJavaPath[index]->clear();
        return;
    }
    txtJavaPath[index]->setText(TrimBlanks(cdgSelectJava.FileName));
}

void frmPreferences::cmdSelectPath_Click() {
    // The chooser fills the box of the page that is showing, which is page 5 here.
    ShowPathSelect(this);
}

void frmPreferences::cmdSelectOtherTemporaryPath_Click() {
    // Same chooser as for page 5; with page 6 showing, it fills the temporary path box.
    ShowPathSelect(this);
}

// ---------------------------------------------------------------- load

void frmPreferences::Form_Load() {
    // Centred with the frame included, on the primary screen.
    if (const QScreen* sc = QGuiApplication::primaryScreen()) {
        const QRect g = sc->geometry();
        move(g.left() + (g.width() - frameGeometry().width()) / 2,
             g.top() + (g.height() - frameGeometry().height()) / 2);
    }
    // The strip's first selection happened before its signal was connected, so the current page is
    // positioned here.
    tbsOptions_Click();
    // Should the file have gone since start-up, the dialog shows the settings in effect (the memory copy).
    preferences::ReadPreferences();
    // A snapshot: setting controls below fires handlers, but none of them change Prefs.
    const PreferencesRecord p = Prefs;

    // Image Browser.
    if (p.UseStandardImageSettings == vbTrue) optStandardImageSettings->setChecked(true);
    if (p.UseOwnImageSettings == vbTrue) optOtherImageSettings->setChecked(true);
    if (optStandardImageSettings->isChecked()) optStandardImageSettings_Click();
    // Heights and widths are linked (see connectHandlers), so the width selected last decides both
    // rows when the two indexes differ.
    selectIndex(optImageHeight, p.ThumbnailHeightIndex);
    selectIndex(optImageWidth, p.ThumbnailWidthIndex);
    chkShowFilenames->setChecked(p.ShowThumbnailNames == 1);
    chkShowImageBorder->setChecked(p.ShowThumbnailFrames == 1);
    selectIndex(optShapeColor, p.SelectionFrameColor);

    // Previewer.
    if (p.UseStandardBrowser == vbTrue) optStandartWebBrowser->setChecked(true);
    if (p.UseOtherPreviewer == vbTrue) optOtherPreViewer->setChecked(true);
    txtApplictationPath->setText(TrimBlanks(p.OtherPreviewerPath));
    if (optStandartWebBrowser->isChecked()) optStandartWebBrowser_Click();

    // Application.
    if (p.UseStandardAppFont == vbTrue) optUseAppStandard->setChecked(true);
    if (p.UseCustomListFontSize == vbTrue) optUseOtherAppProperties->setChecked(true);
    selectIndex(optAppFontSize, p.ListFontSizeIndex);
    chkShowStartWindow->setChecked(p.ShowStartWindow == vbTrue);
    chkForceDatabaseLoading->setChecked(p.LockTreeRedraw == vbTrue);

    // Self Constructions Builder.
    if (p.UseStandardDataPath == vbTrue) {
        optSelfConstructionsPath[0]->setChecked(true);
        optSelfConstructionsPath_Click(0);
    }
    if (p.UseOtherDataPath == vbTrue) optSelfConstructionsPath[1]->setChecked(true);
    txtOtherConstructionsPath->setText(TrimBlanks(p.OtherDataPath));

    if (optUseAppStandard->isChecked()) optUseAppStandard_Click();

    // Editor Window.
    optEditorWindowProperties_Click(p.UseStandardEditorSettings == vbTrue ? 0 : 1);
    const QString storedFont = TrimBlanks(p.EditorFontName);
    lblActualFont->setText(storedFont);
    txtTabulatorCount->setText(QString::number(p.TabulatorCount));
    lstFontNames->clear();
    // The names the font box offers: one entry per family, without the foundry that the font database
    // adds to a family installed twice.
    lstFontNames->addItems(assistants::ScreenFontFamilies());
    int fontRow = -1;
    // The loop does not break, so the last row with the stored name wins.
    for (int i = 0; i < lstFontNames->count(); ++i)
        if (TrimBlanks(lstFontNames->item(i)->text()) == storedFont) fontRow = i;
    if (fontRow < 0) {
        // A name that is no family here ("Courier New" on Linux) stands for the family it resolves to
        // (Liberation Mono, metric-compatible), not for the list's first entry.
        const QString resolved = assistants::PlainFontFamilies({QFontInfo(QFont(storedFont)).family()}).value(0);
        for (int i = 0; i < lstFontNames->count() && fontRow < 0; ++i)
            if (lstFontNames->item(i)->text() == resolved) fontRow = i;
    }
    // Without any match the first row of the sorted list is selected.
    fontRow = std::max(fontRow, 0);
    // A stored size not in the list gives index -1, which leaves the size box empty.
    cboFontsize->setCurrentIndex(static_cast<int>(FontSizes().indexOf(QString::number(p.EditorFontSize))));
    // Selecting the row updates the preview's family through lstFontNames_Click.
    if (lstFontNames->count() > 0) lstFontNames->setCurrentRow(fontRow);

    // Temporary Data.
    txtOtherTemporaryPath->setText(TrimBlanks(p.OtherTempPath));
    optTemporaryDataPath[p.UseStandardTempPath == vbTrue ? 0 : 1]->setChecked(true);
    // Only the box is enabled directly; the select button follows the option's toggled rule.
    txtOtherTemporaryPath->setEnabled(p.UseStandardTempPath != vbTrue);

    // Previewer, file binding.
    const bool binding = p.UseFileBinding == vbTrue;
    optOtherFileBinding[binding ? 1 : 0]->setChecked(true);
    // With binding off the boxes start empty, and the stored texts are not shown.
    txtFileExtension->setText(binding ? TrimBlanks(p.FileBindingExtension) : QString());
    txtFileBinding->setText(binding ? TrimBlanks(p.FileBindingApplication) : QString());
    setEnabledAll({txtFileExtension, txtFileBinding, lblFileExtension[0], lblFileExtension[2], lblNoteFileBinding},
                  binding);

    // Java.
    txtJavaPath[0]->setText(TrimBlanks(p.JavacPath));
    txtJavaPath[1]->setText(TrimBlanks(p.AppletViewerPath));
}

// ---------------------------------------------------------------- OK and Cancel

void frmPreferences::fillPrefsFromControls() {
    // Writes straight into the shared record; cmdOk_Click keeps a copy to restore if the write
    // fails. The flags and indexes are cleared first and then set from the controls below.
    PreferencesRecord& p = Prefs;
    p.UseStandardImageSettings = vbFalse;
    p.UseOwnImageSettings = vbFalse;
    p.ThumbnailHeightIndex = 0;
    p.ThumbnailWidthIndex = 0;
    p.ShowThumbnailNames = 0;
    p.ShowThumbnailFrames = 0;
    p.UseStandardBrowser = vbFalse;
    p.UseOtherPreviewer = vbFalse;
    p.UseStandardAppFont = vbFalse;
    p.UseCustomListFontSize = vbFalse;
    p.UseStandardDataPath = vbFalse;
    p.UseOtherDataPath = vbFalse;
    p.ListFontSizeIndex = 0;
    p.ReservedFlag = 0;

    // Image Browser.
    const bool standardImages = optStandardImageSettings->isChecked();
    p.UseStandardImageSettings = flag(standardImages);
    p.UseOwnImageSettings = flag(optOtherImageSettings->isChecked());
    // No height or width checked stores index 0.
    p.ThumbnailHeightIndex = std::max(0, checkedIndex(optImageHeight));
    p.ThumbnailWidthIndex = std::max(0, checkedIndex(optImageWidth));
    // The name and frame flags are stored only with the user's own image settings; with the
    // standard choice they are 0.
    p.ShowThumbnailNames = !standardImages && chkShowFilenames->isChecked() ? 1 : 0;
    p.ShowThumbnailFrames = !standardImages && chkShowImageBorder->isChecked() ? 1 : 0;
    const int colour = checkedIndex(optShapeColor);
    // With no colour checked, the stored colour is kept if it is 0..3, and otherwise reset to 0.
    if (colour >= 0)
        p.SelectionFrameColor = static_cast<uint8_t>(colour);
    else if (p.SelectionFrameColor > 3)
        p.SelectionFrameColor = 0; // never store a colour the browser lacks

    // Previewer.
    p.UseStandardBrowser = flag(optStandartWebBrowser->isChecked());
    p.UseOtherPreviewer = flag(optOtherPreViewer->isChecked());
    p.OtherPreviewerPath = TrimBlanks(txtApplictationPath->text());

    // Application.
    p.UseStandardAppFont = flag(optUseAppStandard->isChecked());
    p.UseCustomListFontSize = flag(optUseOtherAppProperties->isChecked());
    p.ShowStartWindow = flag(chkShowStartWindow->isChecked());
    p.LockTreeRedraw = flag(chkForceDatabaseLoading->isChecked());
    p.ListFontSizeIndex = std::max(0, checkedIndex(optAppFontSize));

    // Data folder: an empty path means the program folder, whichever option is selected.
    const QString dataPath = TrimBlanks(txtOtherConstructionsPath->text());
    // An empty path forces the standard flag on and the other flag off. For example, "Select Path"
    // with a blank box stores UseStandardDataPath = vbTrue and UseOtherDataPath = vbFalse, while a
    // path typed under the standard option is still stored.
    p.UseStandardDataPath = flag(optSelfConstructionsPath[0]->isChecked() || dataPath.isEmpty());
    p.UseOtherDataPath = flag(optSelfConstructionsPath[1]->isChecked() && !dataPath.isEmpty());
    p.OtherDataPath = dataPath;

    // Editor Window.
    if (optEditorWindowProperties[0]->isChecked()) {
        // The standard choice replaces font, size and tab count with the constants; the list and
        // boxes are not read.
        p.EditorFontName = kStandardEditorFontName;
        p.EditorFontSize = kStandardEditorFontSize;
        p.UseStandardEditorSettings = vbTrue;
        p.TabulatorCount = kStandardTabulatorCount;
    } else {
        // With no current font row the stored name is kept.
        if (const QListWidgetItem* item = lstFontNames->currentItem()) p.EditorFontName = TrimBlanks(item->text());
        // Only sizes of the list are stored; an empty size box keeps a stored size of the list.
        if (cboFontsize->currentIndex() >= 0)
            p.EditorFontSize = static_cast<int16_t>(leadingNumber(cboFontsize->currentText()));
        else if (!FontSizes().contains(QString::number(p.EditorFontSize)))
            p.EditorFontSize = kStandardEditorFontSize;
        p.UseStandardEditorSettings = vbFalse;
        // A tab count of "4" stores 4, "-3" stores 0, a value above kMaxTabulatorCount stores the
        // maximum, and a text giving NaN stores 0.
        const double tabs = leadingNumber(TrimBlanks(txtTabulatorCount->text()));
        p.TabulatorCount =
            std::isnan(tabs) ? 0 : static_cast<int16_t>(std::clamp(tabs, 0.0, double(kMaxTabulatorCount)));
    }

    // Temporary Data.
    const QString tempPath = TrimBlanks(txtOtherTemporaryPath->text());
    // As with the data path, an empty box forces the standard temporary folder; only this flag
    // records the choice.
    p.UseStandardTempPath = flag(optTemporaryDataPath[0]->isChecked() || tempPath.isEmpty());
    p.OtherTempPath = tempPath;

    // File binding.
    const bool binding = !optOtherFileBinding[0]->isChecked();
    // Binding counts as on whenever the "No File Binding" option is not checked.
    p.UseFileBinding = flag(binding);
    // With binding off both texts are stored empty, so the earlier extension and command line are
    // dropped.
    p.FileBindingExtension = binding ? TrimBlanks(txtFileExtension->text()) : QString();
    p.FileBindingApplication = binding ? TrimBlanks(txtFileBinding->text()) : QString();

    // Java.
    p.JavacPath = TrimBlanks(txtJavaPath[0]->text());
    p.AppletViewerPath = TrimBlanks(txtJavaPath[1]->text());
}

bool frmPreferences::TextsCanBeStored() {
    struct Stored {
        int tab;
        QWidget* box;
        const char* what;
        QString text;
        int width;
        bool cutIsRefused; // a path cut short would name another file; the extension is cut as the record says
    };
    // Texts of features that are switched off count as empty and so always pass: the binding boxes
    // when binding is off, and the font name under standard settings.
    const bool binding = !optOtherFileBinding[0]->isChecked();
    const bool ownFont = !optEditorWindowProperties[0]->isChecked();
    const QListWidgetItem* font = lstFontNames->currentItem();
    const Stored texts[] = {
        {1, txtApplictationPath, "The path of the preview application", txtApplictationPath->text(), kPathWidth, true},
        {1, txtFileExtension, "The file extension", binding ? txtFileExtension->text() : QString(), kExtensionWidth,
         false},
        {1, txtFileBinding, "The command line of the file binding", binding ? txtFileBinding->text() : QString(),
         kPathWidth, true},
        {4, lstFontNames, "The name of the editor font", ownFont && font ? font->text() : QString(), kPathWidth, true},
        {5, txtOtherConstructionsPath, "The path for the self builded constructions", txtOtherConstructionsPath->text(),
         kPathWidth, true},
        {6, txtOtherTemporaryPath, "The path for temporary data", txtOtherTemporaryPath->text(), kPathWidth, true},
        {7, txtJavaPath[0], "The path for the compiler", txtJavaPath[0]->text(), kPathWidth, true},
        {7, txtJavaPath[1], "The path for the applet viewer", txtJavaPath[1]->text(), kPathWidth, true},
    };
    // Checked in page order; only the first refusal is shown and the check stops there.
    for (const Stored& t : texts) {
        const QString refusal = StoreRefusal(QString::fromLatin1(t.what), TrimBlanks(t.text), t.width, t.cutIsRefused);
        if (refusal.isEmpty()) continue;
        // The page with the box comes forward, so that the user sees what to change.
        SelectTab(t.tab);
        MsgBox(refusal, vb::vbExclamation + vb::vbOKOnly, QStringLiteral("Properties"));
        // A box on a disabled part of its page, such as the preview path under the standard
        // browser option, is checked but cannot take the focus.
        if (t.box->isEnabled()) {
            t.box->setFocus();
            if (auto* line = qobject_cast<QLineEdit*>(t.box)) line->selectAll();
        }
        return false;
    }
    return true;
}

void frmPreferences::cmdOk_Click() {
    // Nothing is stored cut or with stand-ins: a text the record cannot hold keeps the dialog open.
    if (!TextsCanBeStored()) return;
    // The record as it was, restored if writing fails, so a failed OK leaves the program's
    // settings unchanged.
    const PreferencesRecord before = Prefs;
    fillPrefsFromControls();
    // Normalise runs after filling and before encoding, so what is encoded, and then written, is
    // the normalised record.
    preferences::Normalise(Prefs);
    // The memory copy holds exactly what the file will: texts cut to their widths.
    if (const QByteArray stored = Prefs.encode(); !stored.isEmpty()) Prefs = PreferencesRecord::decode(stored);

    // Store first: nothing takes effect unless the settings are safely on disk.
    QString error;
    if (!preferences::WritePreferences(&error)) {
        // On failure nothing is applied and the dialog stays open with the user's choices in its
        // controls.
        Prefs = before;
        MsgBox(QStringLiteral("The settings could not be saved.\n\n%1").arg(error), vb::vbExclamation + vb::vbOKOnly,
               QStringLiteral("Properties"));
        return;
    }

    const QString fontName = TrimBlanks(Prefs.EditorFontName);
    // Each open editor, in slot order, gets the stored name and size; editors that have closed
    // leave empty pointers and are skipped.
    for (const QPointer<frmHTMLChild>& w : OpenEditorsInSlotOrder())
        if (w) applyEditorFont(*w, fontName, Prefs.EditorFontSize);

    ApplyPanelFontSize();
    bool standardTree = false;
    bool selfBuiltTree = true;
    // The databases are reloaded with standardTree false and selfBuiltTree true, after the new
    // settings are on disk.
    LoadConstructionDatabases(standardTree, selfBuiltTree);
    accept();
}

void frmPreferences::cmdCancel_Click() {
    reject();
}

// ---------------------------------------------------------------- showing

void ShowPreferences(QWidget* owner) {
    // holder().get() is asked first so that a dialog already showing can be found and brought
    // forward.
    auto& holder = Forms<frmPreferences>::holder();
    frmPreferences* dlg = holder.get();
    if (dlg->isVisible()) { // already open: bring it forward rather than open it twice
        dlg->raise();
        dlg->activateWindow();
        return;
    }
    // Otherwise the dialog is shown modally with owner as its owner and unloaded afterwards, so
    // the next opening starts from a fresh Form_Load.
    ShowModalAndUnload<frmPreferences>(owner);
}
