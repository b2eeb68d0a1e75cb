// The Properties dialog: loading record 1 into the controls and storing them back on OK, the writer's
// normalisations, the enabling rules, the pickers, page switching and Ctrl+Tab, and what OK applies at once.
#include "assistants/font_families.h"
#include "constructions/construction_record.h"
#include "editor/editor_registry.h"
#include "editor/editor_window.h"
#include "editor_fixture.h"
#include "platform/common_dialog.h"
#include "platform/exact_text.h"
#include "platform/folders.h"
#include "platform/form.h"
#include "platform/msgbox.h"
#include "platform/record_file.h"
#include "platform/rich_text_box.h"
#include "platform/screen_fonts.h"
#include "platform/twips_rect.h"
#include "platform/units.h"
#include "shell/frmPreferences.h"
#include "shell/main_window.h"
#include "shell/preferences.h"
#include "shown_text.h"
#include "test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QtTest>
#include <functional>
#include <memory>

using RecordChange = std::function<void(PreferencesRecord&)>;
using DialogChange = std::function<void(frmPreferences&)>;
using ControlList = std::function<QList<QWidget*>(frmPreferences&)>;
// Registering these types lets the QTest data columns carry whole records and std::function values
// through addColumn and QFETCH, so each data row can hold code that alters the stored record,
// alters the dialog or picks the controls to check.
Q_DECLARE_METATYPE(PreferencesRecord)
Q_DECLARE_METATYPE(RecordChange)
Q_DECLARE_METATYPE(DialogChange)
Q_DECLARE_METATYPE(ControlList)

namespace {

// Walks the installed screen families from the last one back and returns the first that is not the
// standard editor font, so a record naming it is a real choice away from the standard; with no
// such family the result is an empty string, which init() turns into a skipped test.
QString someScreenFont() {
    const QStringList families = assistants::ScreenFontFamilies();
    for (auto it = families.crbegin(); it != families.crend(); ++it)
        if (*it != kStandardEditorFontName) return *it;
    return QString();
}

// Every setting away from the standard: the user's own choice on every page.
PreferencesRecord ownSettings() {
    PreferencesRecord r;
    // Each choice is stored as a pair of flags, set here to the opposite of the standard choice,
    // so loading and OK have to carry both flags of every pair.
    r.UseStandardImageSettings = vbFalse;
    r.UseOwnImageSettings = vbTrue;
    r.ThumbnailHeightIndex = 2;
    r.ThumbnailWidthIndex = 2;
    r.ShowThumbnailNames = 1;
    r.ShowThumbnailFrames = 1;
    r.UseStandardBrowser = vbFalse;
    r.UseOtherPreviewer = vbTrue;
    r.OtherPreviewerPath = QStringLiteral("/opt/viewer/bin/view");
    r.SelectionFrameColor = 3;
    r.UseStandardAppFont = vbFalse;
    r.UseCustomListFontSize = vbTrue;
    r.UseStandardDataPath = vbFalse;
    r.UseOtherDataPath = vbTrue;
    // The blank inside this folder name must survive OK, so trimming may only take blanks off the
    // ends.
    r.OtherDataPath = QStringLiteral("/srv/gw data");
    r.ListFontSizeIndex = 3;
    r.ShowStartWindow = vbFalse;
    r.LockTreeRedraw = vbTrue;
    r.UseStandardEditorSettings = vbFalse;
    // Taken from the installed screen fonts, so the dialog's font list holds this family and can
    // select it on load.
    r.EditorFontName = someScreenFont();
    r.EditorFontSize = 14;
    r.TabulatorCount = 7;
    r.UseStandardTempPath = vbFalse;
    r.OtherTempPath = QStringLiteral("/var/tmp/gw");
    r.UseFileBinding = vbTrue;
    r.FileBindingExtension = QStringLiteral(".php");
    r.FileBindingApplication = QStringLiteral("/usr/bin/php-view --page");
    r.JavacPath = QStringLiteral("/opt/jdk/bin/javac");
    r.AppletViewerPath = QStringLiteral("/opt/jdk/bin/appletviewer");
    return r;
}

// The standard choice on every page, with the values the standard options leave alone set apart from
// the defaults, so that they too must survive the dialog.
PreferencesRecord standardSettings() {
    // Starting from the installed defaults keeps every standard flag as installed; the fields set
    // below are ones a standard choice leaves unused, and OK must still store them unchanged.
    PreferencesRecord r = preferences::InstalledDefaults();
    r.ThumbnailHeightIndex = 1;
    r.ThumbnailWidthIndex = 1;
    r.OtherPreviewerPath = QStringLiteral("/usr/bin/old-viewer");
    r.SelectionFrameColor = 1;
    r.ListFontSizeIndex = 2;
    r.OtherDataPath = QStringLiteral("/kept/data");
    r.OtherTempPath = QStringLiteral("/kept/tmp");
    r.ShowStartWindow = vbTrue;
    return r;
}

// Enabled as far as its own page goes (pages other than the selected one are disabled as a whole).
bool enabledOnItsPage(QWidget* w) {
    // Climbs the parents until the widget whose parent is the dialog window, which is the page
    // holding w, or w itself if it sits straight on the dialog; isEnabledTo(page) then ignores
    // whether that page is disabled. Example: a text box on page 5 while page 1 is selected counts
    // as enabled if it and every widget between it and page 5 are enabled.
    QWidget* page = w;
    while (page->parentWidget() && page->parentWidget() != w->window())
        page = page->parentWidget();
    return w->isEnabledTo(page);
}

// A run of n blanks, the filler the rows expect in a fixed-width text field of the record.
QByteArray blanks(int n) {
    return QByteArray(n, ' ');
}
// Text followed by blanks up to width bytes; leftJustified does not cut, so text longer than width
// comes back whole.
QByteArray padded(const char* text, int width) {
    return QByteArray(text).leftJustified(width, ' ');
}
// Two bytes with the low byte first, the order the rows expect for 16-bit fields in the file: 3000
// is 0x0BB8 and gives B8 then 0B, and -1 gives FF FF.
QByteArray int16Bytes(int16_t v) {
    return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char((v >> 8) & 0xFF));
}

} // namespace

// Each test writes preferences.dat into a fresh program folder, opens a new dialog on it, and then
// inspects the controls, the bytes written back and the in-memory Prefs; the message box, file
// dialog and screen font seams record or supply what the dialog sees.
class tst_frmPreferences : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> prog;

    // Unloading first, then writing the file before get() creates the form, means each test
    // inspects a new dialog that has loaded exactly this record.
    frmPreferences* openWith(const PreferencesRecord& stored) {
        Forms<frmPreferences>::holder().Unload();
        prog->writeFile(QStringLiteral("preferences.dat"), stored.encode());
        return Forms<frmPreferences>::holder().get();
    }
    // The raw file, for comparing slices of bytes and for proving that nothing was written.
    QByteArray storedBytes() const { return prog->readFile(QStringLiteral("preferences.dat")); }

private slots:
    void init() {
        // StartFresh must succeed first, since prog and every file path the tests use come from
        // it; the skip follows because ownSettings needs a screen font other than the standard
        // one.
        QVERIFY(test_support::StartFresh(prog));
        if (someScreenFont().isEmpty()) QSKIP("no screen fonts to choose from");
    }
    void cleanup() {
        // Clearing the faked family list keeps one test's font report from reaching the next
        // test's dialog; the form, the editor window in every slot, the registry and the main
        // window go next, and the program folder is removed last.
        screen_fonts_seam::SetReport(std::nullopt);
        Forms<frmPreferences>::holder().Unload();
        for (int slot = 1; slot <= kEditorSlotCount; ++slot)
            delete EditorWindows(slot);
        ResetEditorRegistry();
        UnloadMainWindow();
        prog.reset();
    }

    void everyFieldSurvivesLoadAndOk_data() {
        QTest::addColumn<PreferencesRecord>("stored");
        QTest::newRow("own settings") << ownSettings();
        QTest::newRow("standard settings") << standardSettings();
    }
    // decode(stored.encode()) is the record as read back from its file form, so both sides pass
    // through the same encoding; the size check shows OK writes one whole record and nothing more,
    // and the last check that Prefs now matches the file.
    void everyFieldSurvivesLoadAndOk() {
        QFETCH(PreferencesRecord, stored);
        frmPreferences* dlg = openWith(stored);
        dlg->cmdOk_Click();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        const QByteArray file = storedBytes();
        QCOMPARE(file.size(), PreferencesRecord::kLength);
        QCOMPARE(PreferencesRecord::decode(file), PreferencesRecord::decode(stored.encode()));
        QCOMPARE(Prefs, PreferencesRecord::decode(file)); // the memory copy is the file
    }

    void loadShowsTheStoredSettings() {
        const PreferencesRecord r = ownSettings();
        frmPreferences* dlg = openWith(r);
        QVERIFY(dlg->optOtherImageSettings->isChecked());
        // Each stored index selects the option of the same index: 2 for height and width, 3 for
        // the frame colour and 3 for the panel font size.
        QVERIFY(dlg->optImageHeight[2]->isChecked() && dlg->optImageWidth[2]->isChecked());
        QVERIFY(dlg->chkShowFilenames->isChecked() && dlg->chkShowImageBorder->isChecked());
        QVERIFY(dlg->optShapeColor[3]->isChecked());
        QVERIFY(dlg->optOtherPreViewer->isChecked());
        QCOMPARE(dlg->txtApplictationPath->text(), r.OtherPreviewerPath);
        QVERIFY(dlg->optUseOtherAppProperties->isChecked() && dlg->optAppFontSize[3]->isChecked());
        // ShowStartWindow is stored false and LockTreeRedraw true, so the first box is clear and
        // the second checked.
        QVERIFY(!dlg->chkShowStartWindow->isChecked() && dlg->chkForceDatabaseLoading->isChecked());
        QVERIFY(dlg->optSelfConstructionsPath[1]->isChecked());
        QCOMPARE(dlg->txtOtherConstructionsPath->text(), r.OtherDataPath);
        QVERIFY(dlg->optEditorWindowProperties[1]->isChecked());
        // The caption, the list selection and the preview all show the stored family, and the
        // preview also takes the stored size 14.
        QCOMPARE(dlg->lblActualFont->text(), r.EditorFontName);
        QCOMPARE(dlg->lstFontNames->currentItem()->text(), r.EditorFontName);
        QCOMPARE(dlg->lblPreview->font().family(), r.EditorFontName);
        QCOMPARE(dlg->cboFontsize->currentText(), QStringLiteral("14"));
        QCOMPARE(dlg->lblPreview->font().pointSize(), 14);
        QCOMPARE(dlg->txtTabulatorCount->text(), QStringLiteral("7"));
        // Index 1 of each option pair is the user's own choice: another temporary folder, and file
        // binding in use.
        QVERIFY(dlg->optTemporaryDataPath[1]->isChecked());
        QCOMPARE(dlg->txtOtherTemporaryPath->text(), r.OtherTempPath);
        QVERIFY(dlg->optOtherFileBinding[1]->isChecked());
        QCOMPARE(dlg->txtFileExtension->text(), r.FileBindingExtension);
        QCOMPARE(dlg->txtFileBinding->text(), r.FileBindingApplication);
        QCOMPARE(dlg->txtJavaPath[0]->text(), r.JavacPath);
        QCOMPARE(dlg->txtJavaPath[1]->text(), r.AppletViewerPath);
    }

    // What OK stores when the controls or the stored record are not as the record's rules want them.
    void okStoresNormalisedValues_data() {
        // Each row alters the stored record before the dialog opens, then the controls, presses OK
        // and compares the bytes starting at offset in the written file with expected; asIs and
        // nothing leave their side untouched.
        QTest::addColumn<RecordChange>("stored");
        QTest::addColumn<DialogChange>("change");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");
        const RecordChange asIs = [](PreferencesRecord&) {};
        const DialogChange nothing = [](frmPreferences&) {};

        // A path of only blanks counts as no path: the row fixes the four bytes at 523 as well as
        // the 500-byte path after them, which must come out all blanks.
        QTest::newRow("other data folder without a path")
            << asIs << DialogChange([](frmPreferences& d) { d.txtOtherConstructionsPath->setText("   "); }) << 523
            << QByteArray::fromHex("ffff0000") + blanks(500);
        QTest::newRow("other temporary folder without a path")
            << asIs << DialogChange([](frmPreferences& d) { d.txtOtherTemporaryPath->clear(); }) << 1543
            << QByteArray::fromHex("ffff") + blanks(500);
        // Turning the binding off blanks the stored extension and application even though their
        // boxes still hold the own settings' texts; the slice is two bytes followed by 510 blanks.
        QTest::newRow("no file binding clears its texts")
            << asIs << DialogChange([](frmPreferences& d) { d.optOtherFileBinding[0]->setChecked(true); }) << 2045
            << QByteArray::fromHex("0000") + blanks(510);
        // With the standard choice, the size and tab count chosen here are dropped: the row
        // expects Courier New padded to 500 bytes, then size 10 and tab count 4.
        QTest::newRow("standard editor settings") << asIs << DialogChange([](frmPreferences& d) {
            d.cboFontsize->setCurrentIndex(8);
            d.txtTabulatorCount->setText("9");
            d.optEditorWindowProperties[0]->setChecked(true);
        }) << 1037 << QByteArray::fromHex("ffff") + padded("Courier New", 500) + int16Bytes(10) + int16Bytes(4);
        // Choosing the standard image settings also clears the stored names and frames flags,
        // whatever their checkboxes show; the row compares the first 14 bytes of the record.
        QTest::newRow("standard image settings hide names and frames")
            << asIs << DialogChange([](frmPreferences& d) { d.optStandardImageSettings->setChecked(true); }) << 0
            << QByteArray::fromHex("ffff000002000000020000000000");
        // Blanks at both ends are taken off, and the field is padded back to 500 bytes with blanks
        // after the text.
        QTest::newRow("texts trimmed") << asIs << DialogChange([](frmPreferences& d) {
            d.txtJavaPath[0]->setText("  /opt/j/javac  ");
        }) << 2557 << padded("/opt/j/javac", 500);
        // Trimmed first, then cut: " .abcdefghijkl " trims to 13 characters, of which the first
        // 10, ".abcdefghi", are stored.
        QTest::newRow("extension cut to 10")
            << asIs << DialogChange([](frmPreferences& d) { d.txtFileExtension->setText(" .abcdefghijkl "); }) << 2047
            << QByteArray(".abcdefghi");
        // A nonzero value read from the file is written back as zero.
        QTest::newRow("reserved flag cleared")
            << RecordChange([](PreferencesRecord& r) { r.ReservedFlag = 5; }) << nothing << 1033 << int16Bytes(0);

        // What each typed tab count stores: halves round to the even number (4.5 to 4, 5.5 to 6),
        // a leading number is read past blanks up to the first other character, a text starting
        // with a letter, a negative number and an empty box store 0, and 40000 is held at 32767.
        const std::pair<const char*, int16_t> tabCounts[] = {{"4.5", 4},   {"5.5", 6},       {"x12", 0}, {" 12abc", 12},
                                                             {"250", 250}, {"40000", 32767}, {"-3", 0},  {"", 0}};
        for (const auto& [typed, stored] : tabCounts) {
            // The text is copied into the lambda because the row's function runs after this loop
            // has ended.
            const QString text = QString::fromLatin1(typed);
            QTest::addRow("tab count \"%s\"", typed)
                << asIs << DialogChange([text](frmPreferences& d) { d.txtTabulatorCount->setText(text); }) << 1541
                << int16Bytes(stored);
        }

        // Index -1 leaves the size box empty; OK then stores the loaded size 14 instead of reading
        // the empty text.
        QTest::newRow("empty size box keeps a listed size")
            << asIs << DialogChange([](frmPreferences& d) { d.cboFontsize->setCurrentIndex(-1); }) << 1539
            << int16Bytes(14);
        // A stored 13 is not among the offered sizes, so loading selects the standard size and OK,
        // with nothing touched, stores 10.
        QTest::newRow("size outside the list becomes the standard size")
            << RecordChange([](PreferencesRecord& r) { r.EditorFontSize = 13; }) << nothing << 1539 << int16Bytes(10);
        // A stored count of 3000 is shown in the box and stored back unchanged, so neither load
        // nor OK applies an upper bound of 100.
        QTest::newRow("a tab count above 100 is kept")
            << RecordChange([](PreferencesRecord& r) { r.TabulatorCount = 3000; }) << nothing << 1541
            << int16Bytes(3000);
        // An index of 9 lies outside the colour options; the row expects the single byte at 518 to
        // be stored as 0.
        QTest::newRow("frame colour outside the range")
            << RecordChange([](PreferencesRecord& r) { r.SelectionFrameColor = 9; }) << nothing << 518
            << QByteArray(1, '\0');
        // Both indexes at 7 lie outside the four options; the row expects eight zero bytes
        // starting at offset 4.
        QTest::newRow("thumbnail size outside the range")
            << RecordChange([](PreferencesRecord& r) { r.ThumbnailHeightIndex = r.ThumbnailWidthIndex = 7; }) << nothing
            << 4 << QByteArray(8, '\0');
    }
    void okStoresNormalisedValues() {
        QFETCH(RecordChange, stored);
        QFETCH(DialogChange, change);
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);
        // Every row starts from the own settings and applies its record change before the file is
        // written.
        PreferencesRecord r = ownSettings();
        stored(r);
        frmPreferences* dlg = openWith(r);
        change(*dlg);
        dlg->cmdOk_Click();
        QCOMPARE(storedBytes().mid(offset, expected.size()), expected);
        // The memory copy is checked against the whole file, so OK must put the same normalised
        // values into Prefs that it writes.
        QCOMPARE(Prefs, PreferencesRecord::decode(storedBytes()));
    }

    // A stored name that is no family here selects the family it resolves to (Courier New: the
    // metric-compatible Liberation Mono), not the list's first entry; a size the dialog does not offer
    // reads as the standard size.
    void storedFontThatIsNoFamilyHere_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("Courier New") << QStringLiteral("Courier New");
        QTest::newRow("unknown") << QStringLiteral("No Such Font Anywhere");
    }
    void storedFontThatIsNoFamilyHere() {
        QFETCH(QString, name);
        PreferencesRecord r = ownSettings();
        r.EditorFontName = name;
        r.EditorFontSize = 13;
        frmPreferences* dlg = openWith(r);
        // The family Qt matches the stored name to on this system; for an unknown name that is the
        // fallback family, and the list must select exactly that entry, not its first one.
        const QString resolved = QFontInfo(QFont(name)).family();
        // The Liberation Mono match is checked only where that family is installed, because the
        // match depends on the installed fonts.
        const bool liberation = QFontDatabase::families().contains(QStringLiteral("Liberation Mono"));
        if (name == QStringLiteral("Courier New") && liberation) QCOMPARE(resolved, QStringLiteral("Liberation Mono"));
        QVERIFY(dlg->lstFontNames->currentItem());
        QCOMPARE(dlg->lstFontNames->currentItem()->text(), resolved);
        QCOMPARE(dlg->cboFontsize->currentText(), QStringLiteral("10"));
        // The caption keeps the name as stored, while OK stores the resolved family; TrimBlanks
        // removes the record's padding before comparing.
        QCOMPARE(dlg->lblActualFont->text(), r.EditorFontName);
        dlg->cmdOk_Click();
        QCOMPARE(TrimBlanks(Prefs.EditorFontName), resolved);
    }

    // A family that the font database reports once per foundry is one entry named without the foundry, as
    // in the font box; a stored plain name selects it, and OK stores the chosen entry as it is shown.
    void fontListNamesEachFamilyOnce() {
        // The faked report lists two families twice each under different bracketed foundries, in
        // no order; the expected list below is sorted, names each family once and drops the
        // bracketed part.
        screen_fonts_seam::SetReport(
            QStringList{"D050000L [URW ]", "C059 [UKWN]", "DejaVu Sans", "C059 [urw]", "D050000L [UKWN]"});
        PreferencesRecord r = ownSettings();
        r.EditorFontName = QStringLiteral("C059");
        // A stored plain "C059" must select the merged entry even though no reported name is
        // exactly that.
        frmPreferences* dlg = openWith(r);
        QStringList shown;
        for (int i = 0; i < dlg->lstFontNames->count(); ++i)
            shown << dlg->lstFontNames->item(i)->text();
        QCOMPARE(shown, (QStringList{"C059", "D050000L", "DejaVu Sans"}));
        QVERIFY(dlg->lstFontNames->currentItem());
        QCOMPARE(dlg->lstFontNames->currentItem()->text(), QStringLiteral("C059"));
        // Row 1 is D050000L; choosing it updates the preview at once, before OK, and OK stores the
        // name as shown, without a foundry.
        dlg->lstFontNames->setCurrentRow(1);
        QCOMPARE(dlg->lblPreview->font().family(), QStringLiteral("D050000L"));
        dlg->cmdOk_Click();
        QCOMPARE(TrimBlanks(Prefs.EditorFontName), QStringLiteral("D050000L"));
    }

    // All seven tab captions show in the strip's designed width, whole and without scroll arrows.
    void allTabsVisible() {
        // Each tab's rectangle lies inside the bar and is at least as wide as its caption's text,
        // so no caption is cut and no scrolling is needed; the strip must end left of the OK
        // button or above it.
        frmPreferences* dlg = openWith(ownSettings());
        QTabBar* bar = dlg->tbsOptions;
        QCOMPARE(bar->count(), 7);
        for (int i = 0; i < bar->count(); ++i) {
            const QRect r = bar->tabRect(i);
            QVERIFY2(r.left() >= 0 && r.right() < bar->width(), qPrintable(bar->tabText(i)));
            QVERIFY(r.width() >= bar->fontMetrics().size(0, bar->tabText(i)).width());
        }
        QVERIFY(bar->geometry().right() < dlg->cmdOk->geometry().left() ||
                bar->geometry().bottom() < dlg->cmdOk->geometry().top());
    }

    void optionsEnableTheirControls_data() {
        // Each row names the page to show, the option under test, its partner option, the controls
        // the option governs and whether the option enables them; the rows come in pairs with
        // select and opposite swapped.
        QTest::addColumn<int>("tab");
        QTest::addColumn<DialogChange>("select");
        QTest::addColumn<DialogChange>("opposite");
        QTest::addColumn<ControlList>("controls");
        QTest::addColumn<bool>("enabled");
        const ControlList image = [](frmPreferences& d) {
            QList<QWidget*> w{
                d.fraOtherImageSettings, d.lblOtherImageSettings, d.lblText[0], d.lblText[1], d.lblText[2],
                d.chkShowFilenames,      d.chkShowImageBorder};
            for (int i = 0; i < 4; ++i)
                w << d.optImageHeight[i] << d.optImageWidth[i] << d.optShapeColor[i];
            return w;
        };
        const ControlList previewer = [](frmPreferences& d) {
            return QList<QWidget*>{d.txtApplictationPath, d.cmdSelectApplication};
        };
        const ControlList binding = [](frmPreferences& d) {
            return QList<QWidget*>{d.txtFileBinding, d.txtFileExtension, d.lblFileExtension[0], d.lblFileExtension[2],
                                   d.lblNoteFileBinding};
        };
        const ControlList app = [](frmPreferences& d) {
            QList<QWidget*> w{d.fraOtherAppProperties, d.lblDescript};
            for (QRadioButton* o : d.optAppFontSize)
                w << o;
            return w;
        };
        const ControlList data = [](frmPreferences& d) {
            return QList<QWidget*>{d.cmdSelectPath, d.txtOtherConstructionsPath};
        };
        const ControlList editor = [](frmPreferences& d) {
            return QList<QWidget*>{d.fraFontStyle, d.lstFontNames,      d.lblActualFont,    d.cboFontsize,
                                   d.lblPreview,   d.lblTabulatorCount, d.txtTabulatorCount};
        };
        const ControlList temp = [](frmPreferences& d) {
            return QList<QWidget*>{d.txtOtherTemporaryPath, d.cmdSelectOtherTemporaryPath};
        };
        // Turns a pointer to a dialog member into a row action that clicks it; the generic
        // parameter lets one helper take buttons of different types, and clickAt does the same for
        // members that are arrays of buttons.
        const auto click = [](auto member) {
            return DialogChange([member](frmPreferences& d) { (d.*member)->click(); });
        };
        const auto clickAt = [](auto member, int i) {
            return DialogChange([member, i](frmPreferences& d) { (d.*member)[i]->click(); });
        };
        using P = frmPreferences;
        // Page numbers count from 1, as SelectTab takes them.
        QTest::newRow("standard image settings")
            << 2 << click(&P::optStandardImageSettings) << click(&P::optOtherImageSettings) << image << false;
        QTest::newRow("own image settings")
            << 2 << click(&P::optOtherImageSettings) << click(&P::optStandardImageSettings) << image << true;
        QTest::newRow("standard browser")
            << 1 << click(&P::optStandartWebBrowser) << click(&P::optOtherPreViewer) << previewer << false;
        QTest::newRow("preview application")
            << 1 << click(&P::optOtherPreViewer) << click(&P::optStandartWebBrowser) << previewer << true;
        QTest::newRow("no file binding") << 1 << clickAt(&P::optOtherFileBinding, 0)
                                         << clickAt(&P::optOtherFileBinding, 1) << binding << false;
        QTest::newRow("file binding") << 1 << clickAt(&P::optOtherFileBinding, 1) << clickAt(&P::optOtherFileBinding, 0)
                                      << binding << true;
        QTest::newRow("standard application font")
            << 3 << click(&P::optUseAppStandard) << click(&P::optUseOtherAppProperties) << app << false;
        QTest::newRow("own application font")
            << 3 << click(&P::optUseOtherAppProperties) << click(&P::optUseAppStandard) << app << true;
        QTest::newRow("standard data folder") << 5 << clickAt(&P::optSelfConstructionsPath, 0)
                                              << clickAt(&P::optSelfConstructionsPath, 1) << data << false;
        QTest::newRow("other data folder") << 5 << clickAt(&P::optSelfConstructionsPath, 1)
                                           << clickAt(&P::optSelfConstructionsPath, 0) << data << true;
        QTest::newRow("standard editor settings") << 4 << clickAt(&P::optEditorWindowProperties, 0)
                                                  << clickAt(&P::optEditorWindowProperties, 1) << editor << false;
        QTest::newRow("own editor settings") << 4 << clickAt(&P::optEditorWindowProperties, 1)
                                             << clickAt(&P::optEditorWindowProperties, 0) << editor << true;
        QTest::newRow("standard temporary folder")
            << 6 << clickAt(&P::optTemporaryDataPath, 0) << clickAt(&P::optTemporaryDataPath, 1) << temp << false;
        QTest::newRow("other temporary folder")
            << 6 << clickAt(&P::optTemporaryDataPath, 1) << clickAt(&P::optTemporaryDataPath, 0) << temp << true;
    }
    void optionsEnableTheirControls() {
        QFETCH(int, tab);
        QFETCH(DialogChange, select);
        QFETCH(DialogChange, opposite);
        QFETCH(ControlList, controls);
        QFETCH(bool, enabled);
        frmPreferences* dlg = openWith(ownSettings());
        // The page is selected first so that its controls are not disabled as a whole; clicking
        // the partner first and checking the opposite state makes the final check show that select
        // changed each control rather than finding it that way already.
        dlg->SelectTab(tab);
        opposite(*dlg);
        for (QWidget* w : controls(*dlg))
            QCOMPARE(w->isEnabled(), !enabled);
        select(*dlg);
        for (QWidget* w : controls(*dlg))
            QVERIFY2(w->isEnabled() == enabled, qPrintable(w->metaObject()->className()));
    }

    // The standard choice disables the list, the size box and the preview label, but the size and
    // preview frames and the font caption stay enabled.
    void standardEditorSettingsLeaveSizeAndPreviewFramesEnabled() {
        frmPreferences* dlg = openWith(ownSettings());
        dlg->SelectTab(4);
        dlg->optEditorWindowProperties[0]->click();
        QVERIFY(!dlg->lstFontNames->isEnabled() && !dlg->cboFontsize->isEnabled() && !dlg->lblPreview->isEnabled());
        QVERIFY(dlg->fraFontSize->isEnabled());
        QVERIFY(dlg->fraPreview->isEnabled());
        QVERIFY(dlg->lblActualFontCaption->isEnabled());
    }

    // Loading alone, with no click, must apply every rule; enabledOnItsPage is needed because the
    // probes lie on several pages and only the selected page is enabled as a whole.
    void loadRunsTheEnablingRules() {
        // One control of each rule: off with the standard choices, on with the user's own.
        const auto probes = [](frmPreferences* d) {
            return QList<QWidget*>{d->fraOtherImageSettings,      d->txtApplictationPath,       d->txtFileExtension,
                                   d->fraOtherAppProperties,      d->txtOtherConstructionsPath, d->lstFontNames,
                                   d->cmdSelectOtherTemporaryPath};
        };
        for (QWidget* w : probes(openWith(standardSettings())))
            QVERIFY2(!enabledOnItsPage(w), qPrintable(w->metaObject()->className()));
        for (QWidget* w : probes(openWith(ownSettings())))
            QVERIFY2(enabledOnItsPage(w), qPrintable(w->metaObject()->className()));
    }

    void thumbnailHeightAndWidthMoveTogether_data() {
        QTest::addColumn<bool>("clickHeight");
        QTest::addColumn<int>("index");
        QTest::newRow("height big") << true << 3;
        QTest::newRow("width big") << false << 3;
        QTest::newRow("height small") << true << 0;
        QTest::newRow("width medium") << false << 1;
    }
    // The own settings start both height and width at index 2, so every row's index is a change;
    // clicking a height option checks the width option of the same index, and the other way round.
    void thumbnailHeightAndWidthMoveTogether() {
        QFETCH(bool, clickHeight);
        QFETCH(int, index);
        frmPreferences* dlg = openWith(ownSettings()); // height and width "large"
        dlg->SelectTab(2);
        (clickHeight ? dlg->optImageHeight : dlg->optImageWidth)[index]->click();
        QVERIFY(dlg->optImageHeight[index]->isChecked());
        QVERIFY(dlg->optImageWidth[index]->isChecked());
    }

    void pageSwitching_data() {
        QTest::addColumn<int>("tab");
        for (int tab = 1; tab <= frmPreferences::kTabCount; ++tab)
            QTest::addRow("tab %d", tab) << tab;
    }
    void pageSwitching() {
        QFETCH(int, tab);
        frmPreferences* dlg = openWith(ownSettings());
        // The bar counts from 0, one less than the page number. The shown page sits 180 twips from
        // the left at PageTop, at least 480 twips down, and is the only enabled page; every other
        // page lies wholly beyond the dialog's left edge.
        dlg->tbsOptions->setCurrentIndex(tab - 1);
        QVERIFY(dlg->PageTop() >= units::TwipsToPixels(480));
        const QPoint shown(units::TwipsToPixels(180), dlg->PageTop());
        for (int i = 0; i < frmPreferences::kTabCount; ++i) {
            QCOMPARE(dlg->picOptions[i]->isEnabled(), i == tab - 1);
            if (i == tab - 1)
                QCOMPARE(dlg->picOptions[i]->pos(), shown);
            else
                QVERIFY(dlg->picOptions[i]->x() + dlg->picOptions[i]->width() < 0);
        }
        if (tab == 2 || tab == 3) {
            // Pages 2 and 3 have the size of page 1 and place their sample frame exactly where
            // page 1 does.
            QCOMPARE(dlg->picOptions[tab - 1]->size(), dlg->picOptions[0]->size());
            QCOMPARE(dlg->fraSample[tab - 1]->geometry(), dlg->fraSample[0]->geometry());
        }
    }

    // Ctrl+Tab moves one page on and wraps from the seventh to the first; with Shift added, or
    // without Ctrl, the page stays where it was.
    void ctrlTabCyclesThePages_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("to");
        QTest::newRow("ctrl+tab on the third") << 3 << Qt::KeyboardModifiers(Qt::ControlModifier) << 4;
        QTest::newRow("ctrl+tab on the seventh") << 7 << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
        QTest::newRow("ctrl+shift+tab") << 2 << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << 2;
        QTest::newRow("plain tab") << 5 << Qt::KeyboardModifiers(Qt::NoModifier) << 5;
    }
    void ctrlTabCyclesThePages() {
        QFETCH(int, from);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, to);
        frmPreferences* dlg = openWith(ownSettings());
        dlg->SelectTab(from);
        // Sent to a control: the dialog looks at every key before its controls do.
        QTest::keyClick(dlg->tbsOptions, Qt::Key_Tab, modifiers);
        // SelectedTab counts pages from 1, and the page reached must also be the one that is
        // enabled.
        QCOMPARE(dlg->SelectedTab(), to);
        QCOMPARE(dlg->picOptions[to - 1]->isEnabled(), true);
    }

    // The program is judged by its execute permission and not by its name: "viewer" with no
    // extension is taken, while "fake.exe" without the permission is refused.
    void previewApplicationPicker_data() {
        QTest::addColumn<QString>("file"); // "" = the dialog is cancelled
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("refused");
        QTest::newRow("cancelled") << QString() << false << false << false;
        QTest::newRow("a program") << QStringLiteral("viewer") << true << true << false;
        QTest::newRow("a program named .exe") << QStringLiteral("viewer.exe") << true << true << false;
        QTest::newRow("not executable") << QStringLiteral("notes.txt") << false << false << true;
        QTest::newRow("not executable, named .exe") << QStringLiteral("fake.exe") << false << false << true;
    }
    void previewApplicationPicker() {
        QFETCH(QString, file);
        QFETCH(bool, executable);
        QFETCH(bool, accepted);
        QFETCH(bool, refused);
        frmPreferences* dlg = openWith(ownSettings());
        QString path;
        // A cancel is queued instead of a file; the rows expect cancelling to leave the path empty
        // and the standard browser chosen, although the own settings had a previewer.
        if (file.isEmpty()) {
            dialog_seam::QueueCancel();
        } else {
            // The file is made in the program folder with a shell line and owner permissions, with
            // or without execute, and queued as the next file the dialog returns.
            path = prog->filePath(file);
            QVERIFY(test_support::WriteFile(path, "#!/bin/sh\n"));
            QFile::setPermissions(path, executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   : QFile::ReadOwner | QFile::WriteOwner);
            dialog_seam::QueueFile(path);
        }
        dlg->cmdSelectApplication_Click();
        // Each click opens exactly one file dialog.
        QCOMPARE(dialog_seam::History().size(), 1);
        QCOMPARE(dialog_seam::History().last().title, QStringLiteral("Select PreView Application"));
        // Only an accepted file fills the box and selects the previewer option, which also leaves
        // the picker button enabled on its page; a refused file brings one exclamation message
        // with only an OK button.
        QCOMPARE(dlg->txtApplictationPath->text(), accepted ? path : QString());
        QCOMPARE(dlg->optOtherPreViewer->isChecked(), accepted);
        QCOMPARE(dlg->optStandartWebBrowser->isChecked(), !accepted);
        QCOMPARE(enabledOnItsPage(dlg->cmdSelectApplication), accepted);
        QCOMPARE(msgbox_seam::History().size(), refused ? 1 : 0);
        if (refused) {
            const msgbox_seam::Shown& m = msgbox_seam::History().last();
            QCOMPARE(m.prompt, QStringLiteral("The File you have selected is not an executable one!"));
            QCOMPARE(m.title, QStringLiteral("Wrong File Type"));
            QCOMPARE(m.icon(), int(vb::vbExclamation));
            QCOMPARE(m.buttons(), int(vb::vbOKOnly));
        }
    }

    // Each picker accepts only a file whose path the rows expect exactly, letter case included;
    // any other file, like a cancel, leaves its box empty and shows no message.
    void javaPickers_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("chosen"); // "" = cancelled
        QTest::addColumn<QString>("expected");
        QTest::newRow("compiler") << 0 << "/opt/jdk/bin/javac"
                                  << "/opt/jdk/bin/javac";
        QTest::newRow("applet viewer") << 1 << "/opt/jdk/bin/appletviewer"
                                       << "/opt/jdk/bin/appletviewer";
        QTest::newRow("compiler chosen for the viewer") << 1 << "/opt/jdk/bin/javac"
                                                        << "";
        QTest::newRow("viewer chosen for the compiler") << 0 << "/opt/jdk/bin/appletviewer"
                                                        << "";
        QTest::newRow("letter case differs") << 0 << "/opt/jdk/bin/Javac"
                                             << "";
        QTest::newRow("cancelled") << 1 << ""
                                   << "";
    }
    void javaPickers() {
        QFETCH(int, index);
        QFETCH(QString, chosen);
        QFETCH(QString, expected);
        frmPreferences* dlg = openWith(ownSettings());
        if (chosen.isEmpty())
            dialog_seam::QueueCancel();
        else
            dialog_seam::QueueFile(chosen);
        dlg->cmdSelectJava_Click(index);
        QCOMPARE(dlg->txtJavaPath[index]->text(), expected);
        // The other box keeps its loaded value, compared after the record's padding is trimmed.
        QCOMPARE(dlg->txtJavaPath[1 - index]->text(),
                 TrimBlanks(index == 0 ? ownSettings().AppletViewerPath : ownSettings().JavacPath));
        // The title names the program with .exe, and the dialog opens with no file name filled in.
        QCOMPARE(dialog_seam::History().last().title, index == 0 ? QStringLiteral("Select Path for javac.exe")
                                                                 : QStringLiteral("Select Path for appletviewer.exe"));
        QVERIFY(dialog_seam::History().last().fileName.isEmpty());
        QVERIFY(msgbox_seam::History().isEmpty());
    }

    void okAppliesTheEditorFontToOpenEditors() {
        const QString font = someScreenFont();
        // Three editor windows get text, a caret at 12 and a bold, italic 9-point font in both the
        // text box and the line-number box, so every part of the new font can be seen to change.
        for (int16_t slot : {2, 3, 5}) {
            frmHTMLChild* w = CreateEditorWindow(slot);
            w->txthtml->setText(QStringLiteral("<p>one</p>\n<p>two</p>"));
            w->txthtml->setSelStart(12);
            QFont f = w->txthtml->font();
            f.setBold(true);
            f.setItalic(true);
            f.setPointSize(9);
            w->txthtml->setFont(f);
            w->rtfLineNumber->setFont(f);
        }
        // Only slots whose EditorSlotFlags[1] entry is 1 count as in use.
        EditorSlotFlags[1][2] = 1;
        EditorSlotFlags[1][5] = 1; // slot 3 holds a window that is not in use

        PreferencesRecord r = ownSettings();
        r.EditorFontName = font;
        r.EditorFontSize = 16;
        openWith(r)->cmdOk_Click();

        // In the windows in use both boxes take the stored family at 16 points with bold and
        // italic cleared, and the caret goes to 0 with no selection; the window in slot 3 keeps
        // its 9 points.
        for (int slot : {2, 5}) {
            const frmHTMLChild* w = EditorWindows(slot);
            for (const RichTextBox* box : {w->txthtml, w->rtfLineNumber}) {
                QCOMPARE(box->font().family(), font);
                QCOMPARE(box->font().pointSize(), 16);
                QVERIFY(!box->font().bold() && !box->font().italic());
            }
            QCOMPARE(w->txthtml->SelStart(), 0);
            QCOMPARE(w->txthtml->SelLength(), 0);
        }
        QCOMPARE(EditorWindows(3)->txthtml->font().pointSize(), 9);
    }

    // OK puts the caret at the start of a scrolled text: the column shows the numbers of the lines beside
    // it at once, level with them in the new font, without waiting for a key.
    void okShowsTheNumbersOfTheLinesBesideThem() {
        // The main window is shown and exposed so that scrolling and line positions are laid out
        // as on screen; Ctrl+End in 3000 lines leaves the first visible line beyond 2900 before
        // OK.
        mdiMain& main = MainWindow();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QStringList lines;
        for (int i = 1; i <= 3000; ++i)
            lines << QStringLiteral("<p>%1</p>").arg(i);
        EditorSlotFlags[1][1] = 1;
        frmHTMLChild* w = CreateEditorWindow(1);
        w->txthtml->setText(lines.join(u'\n'));
        QTest::keyClick(w->txthtml, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QVERIFY(w->txthtml->FirstVisibleLine() > 2900);

        PreferencesRecord r = ownSettings();
        r.EditorFontName = someScreenFont();
        r.EditorFontSize = 18;
        openWith(r)->cmdOk_Click();
        QCoreApplication::processEvents();

        QCOMPARE(w->txthtml->FirstVisibleLine(), 0);
        QCOMPARE(editor_fixture::NumberRowsOutOfLine(w), QStringList());
    }

    void okAppliesPanelFontAndReloadsSelfBuiltTree() {
        mdiMain& main = MainWindow();
        // A construction record, a child of the root with key "aaaa", is written as htCon0002.htf
        // into a temporary folder.
        QTemporaryDir data;
        QVERIFY(data.isValid());
        ConstructionRecord mine;
        mine.Header = QStringLiteral("My table");
        mine.Source = QStringLiteral("<table></table>");
        mine.ParentKey = QString::fromLatin1(constructions::kRootKey);
        mine.NodeKey = QStringLiteral("aaaa");
        QVERIFY(test_support::WriteFile(folders::Join(data.path(), QStringLiteral("htCon0002.htf")), mine.encode()));

        // Stored with the standard data folder; the dialog then switches to the other folder and
        // gets its path typed, so only OK can bring the new folder in.
        PreferencesRecord r = ownSettings(); // custom panel font size, "larger"
        r.UseStandardDataPath = vbTrue;
        r.UseOtherDataPath = vbFalse;
        r.OtherDataPath.clear();
        frmPreferences* dlg = openWith(r);
        dlg->optSelfConstructionsPath[1]->setChecked(true);
        dlg->txtOtherConstructionsPath->setText(data.path());
        dlg->cmdOk_Click();

        // Both trees take the panel font size, 14 with these settings.
        QCOMPARE(main.trwOpenFiles->font().pointSize(), 14);
        QCOMPARE(main.trwSelfBuildedConstructions->font().pointSize(), 14);
        // The self-built tree comes from the data folder just stored.
        const TreeNode* node = main.trwSelfBuildedConstructions->Node(QStringLiteral("aaaa"));
        QVERIFY(node);
        QCOMPARE(node->text(0), mine.Header);
    }

    void failedWriteKeepsFileAndSettings() {
        frmPreferences* dlg = openWith(ownSettings());
        const QByteArray before = storedBytes();
        const PreferencesRecord prefsBefore = Prefs;
        dlg->show();
        dlg->txtJavaPath[0]->setText(QStringLiteral("/elsewhere/javac"));
        {
            // Writes to the program folder are blocked only while OK runs; afterwards the file and
            // Prefs must be as before, the dialog still shown, and one exclamation message must
            // name the preferences file's path.
            test_support::WriteBlocker block(prog->path());
            dlg->cmdOk_Click();
        }
        QCOMPARE(storedBytes(), before);
        QCOMPARE(Prefs, prefsBefore);
        QVERIFY(dlg->isVisible()); // the user may try again or cancel
        QCOMPARE(msgbox_seam::History().size(), 1);
        const msgbox_seam::Shown& m = msgbox_seam::History().last();
        QVERIFY2(m.prompt.contains(preferences::FilePath()), qPrintable(m.prompt));
        QCOMPARE(m.icon(), int(vb::vbExclamation));
    }

    // A text the record cannot hold whole is refused on OK, never stored with "?" or cut: the page of its
    // box comes forward, the message names the characters or the length, the dialog stays open and
    // neither the file nor Prefs changes.
    void textsTheRecordCannotHoldKeepTheDialogOpen_data() {
        // Each of six boxes gets one row with a Greek letter and one with 501 characters; tabs
        // gives each box's page in the same order as boxes, and named is what the message must
        // contain: the letter in quotes, or the length.
        QTest::addColumn<DialogChange>("change");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("named");
        const QString omega = QStringLiteral("/tmp/data-\u03a9mega");
        const QString tooLong = u'/' + QString(500, u'p');
        const QString quotedOmega = QStringLiteral("\"\u03a9\"");
        const QString length = QStringLiteral("501");
        const std::pair<const char*, std::function<QLineEdit*(frmPreferences&)>> boxes[] = {
            {"data folder", [](frmPreferences& d) { return d.txtOtherConstructionsPath; }},
            {"temporary folder", [](frmPreferences& d) { return d.txtOtherTemporaryPath; }},
            {"previewer", [](frmPreferences& d) { return d.txtApplictationPath; }},
            {"javac", [](frmPreferences& d) { return d.txtJavaPath[0]; }},
            {"applet viewer", [](frmPreferences& d) { return d.txtJavaPath[1]; }},
            {"file binding command", [](frmPreferences& d) { return d.txtFileBinding; }},
        };
        const int tabs[] = {5, 6, 1, 7, 7, 1};
        for (int i = 0; i < 6; ++i) {
            const auto box = boxes[i].second;
            QTest::addRow("%s with a Greek letter", boxes[i].first)
                << DialogChange([box, omega](frmPreferences& d) { box(d)->setText(omega); }) << tabs[i] << quotedOmega;
            QTest::addRow("%s of 501 characters", boxes[i].first)
                << DialogChange([box, tooLong](frmPreferences& d) { box(d)->setText(tooLong); }) << tabs[i] << length;
        }
        // The extension box gets a CJK character, and the message quotes it.
        QTest::newRow("file extension with a CJK character")
            << DialogChange([](frmPreferences& d) { d.txtFileExtension->setText(QStringLiteral(".\u4e2d")); }) << 1
            << QStringLiteral("\"\u4e2d\"");
        // Two boxes hold characters the record cannot take; the row expects the temporary folder
        // on page 6 to be reported, so it is checked before the applet viewer path on page 7.
        QTest::newRow("the first of two is named") << DialogChange([omega](frmPreferences& d) {
            d.txtJavaPath[1]->setText(QStringLiteral("/j\u4e2d"));
            d.txtOtherTemporaryPath->setText(omega);
        }) << 6 << quotedOmega;
    }
    void textsTheRecordCannotHoldKeepTheDialogOpen() {
        QFETCH(DialogChange, change);
        QFETCH(int, tab);
        QFETCH(QString, named);
        frmPreferences* dlg = openWith(ownSettings());
        const QByteArray before = storedBytes();
        const PreferencesRecord prefsBefore = Prefs;
        dlg->show();
        // A page other than the expected one is shown first (3 when the expected page is 2, else
        // 2), so the final page shows that the dialog moved to the offending box.
        dlg->SelectTab(tab == 2 ? 3 : 2);
        change(*dlg);
        dlg->cmdOk_Click();
        QCOMPARE(storedBytes(), before);
        QCOMPARE(Prefs, prefsBefore);
        QVERIFY(dlg->isVisible());
        QVERIFY(dlg->result() != int(QDialog::Accepted));
        QCOMPARE(dlg->SelectedTab(), tab);
        QCOMPARE(msgbox_seam::History().size(), 1);
        const msgbox_seam::Shown& m = msgbox_seam::History().last();
        QVERIFY2(m.prompt.contains(named), qPrintable(m.prompt));
        QCOMPARE(m.title, QStringLiteral("Properties"));
        QCOMPARE(m.icon(), int(vb::vbExclamation));
    }

    // What the record can hold is stored whole: a path of exactly its field's width, and characters of
    // the code page beyond ASCII. A blank-padded box counts by its trimmed text.
    void textsTheRecordCanHoldAreStoredWhole() {
        frmPreferences* dlg = openWith(ownSettings());
        // A slash and 499 letters make exactly 500 characters; with two blanks on each side the
        // box holds 504, which must count as 500 once trimmed.
        const QString full = u'/' + QString(499, u'p');
        // Both ü and € lie beyond ASCII, yet they must come back unchanged from Prefs and from the
        // decoded file.
        const QString latin = QStringLiteral("/srv/Daten f\u00fcr \u20ac");
        dlg->txtOtherConstructionsPath->setText(QStringLiteral("  ") + full + QStringLiteral("  "));
        dlg->txtOtherTemporaryPath->setText(latin);
        dlg->cmdOk_Click();
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(msgbox_seam::History().isEmpty());
        QCOMPARE(TrimBlanks(Prefs.OtherDataPath), full);
        QCOMPARE(TrimBlanks(Prefs.OtherTempPath), latin);
        QCOMPARE(PreferencesRecord::decode(storedBytes()), Prefs);
    }

    // The captions of two lines show whole at the default font: each tab is as high as its lines, and no
    // page lies over the strip (as the shown page did, at its designed top, over the taller tabs).
    void tabCaptionsShowWhole() {
        // The dialog is shown so the strip and pages have real sizes; each tab must be at least
        // four pixels taller than its caption text and end inside the bar, and exactly four
        // captions hold a line break.
        frmPreferences* dlg = openWith(ownSettings());
        dlg->show();
        QTabBar* bar = dlg->tbsOptions;
        int wrapped = 0;
        for (int i = 0; i < bar->count(); ++i) {
            const QString caption = bar->tabText(i);
            wrapped += caption.contains(u'\n') ? 1 : 0;
            const QSize text = bar->fontMetrics().size(0, caption);
            const QRect tab = bar->tabRect(i);
            QVERIFY2(tab.height() >= text.height() + 4, qPrintable(caption));
            QVERIFY2(tab.bottom() < bar->height(), qPrintable(caption));
        }
        QCOMPARE(wrapped, 4);
        const int stripBottom = bar->geometry().bottom();
        // Each page, once selected, starts below the strip and ends inside the dialog.
        for (int i = 0; i < frmPreferences::kTabCount; ++i) {
            dlg->SelectTab(i + 1);
            QVERIFY(dlg->picOptions[i]->geometry().top() > stripBottom);
            QVERIFY(dlg->picOptions[i]->geometry().bottom() < dlg->height());
        }
        // The buttons keep their designed places.
        QCOMPARE(dlg->cmdOk->geometry(), units::TwipsRect(7665, 450, 1095, 375));
    }

    // The standard choice of the Temporary Data page names the folder the preview really writes to, as
    // the program finds it; a name too long for the option is shortened in its middle and shown whole in
    // the tooltip; with no such folder to be had, none is named. A name with an "&" or markup (TMPDIR may
    // hold them) is shown exactly, whole or shortened, and gives the option no key.
    void standardTempFolderIsNamed_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("this user's temporary folder") << "fixture";
        QTest::newRow("a name longer than the option") << "long";
        QTest::newRow("a name longer than the option, with ampersands") << "long&";
        QTest::newRow("no folder can be made") << "none";
        QTest::newRow("an ampersand and markup") << "odd";
    }
    void standardTempFolderIsNamed() {
        QFETCH(QString, kind);
        // The folder the program names by default; the rows that set another folder replace it.
        QString folder = folders::PrivateTempFolder();
        // Makes a folder under the system temp path whose name holds "&&", "<i>" and six
        // characters QTemporaryDir fills in; it is made for every row, but only the "odd" row uses
        // it.
        const QTemporaryDir odd(QDir::tempPath() + QStringLiteral("/a&&b<i>XXXXXX"));
        // TMPDIR is saved, and the guard puts it back or unsets it when the test ends, since the
        // "none" row changes it.
        const QByteArray oldTmp = qgetenv("TMPDIR");
        const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
        const auto restoreTmp = qScopeGuard([&] {
            if (hadTmp)
                qputenv("TMPDIR", oldTmp);
            else
                qunsetenv("TMPDIR");
        });
        const bool isLong = kind.startsWith(QLatin1String("long"));
        const QString lastName =
            kind == QLatin1String("long&") ? QStringLiteral("a&b&&c") : QStringLiteral("glyphweaver");
        if (isLong) {
            // Two 120-letter folders and the last name make a path far wider than the option; it
            // is created, given owner permissions and set as the program's folder, and the check
            // confirms the program now reports it.
            folder = prog->path() + QStringLiteral("/%1/%2/%3").arg(QString(120, u'a'), QString(120, u'b'), lastName);
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            folders::SetPrivateTempFolder(folder);
            QCOMPARE(folders::PrivateTempFolder(), folder);
        } else if (kind == QLatin1String("odd")) {
            QVERIFY(odd.isValid());
            folder = odd.path();
            folders::SetPrivateTempFolder(folder);
            QCOMPARE(folders::PrivateTempFolder(), folder);
        } else if (kind == QLatin1String("none")) {
            qputenv("TMPDIR", "/proc"); // no folder can be made there, not even by root
            // With TMPDIR pointing at /proc and an empty folder set, the program reports no
            // folder.
            folders::SetPrivateTempFolder(QString());
            QCOMPARE(folders::PrivateTempFolder(), QString());
        }
        QRadioButton* standard = openWith(ownSettings())->optTemporaryDataPath[0];
        // The caption as a reader sees it is taken from the option's raw text; the raw text must
        // yield no mnemonic, so an "&" in the folder name never becomes a key.
        const QString caption = shown_text::Caption(standard->text());
        QVERIFY2(standard->sizeHint().width() <= standard->width(), qPrintable(caption));
        QVERIFY2(QKeySequence::mnemonic(standard->text()).isEmpty(), qPrintable(standard->text()));
        if (kind == QLatin1String("none")) {
            // Without a folder the caption is the plain name, with no parentheses.
            QCOMPARE(caption, QStringLiteral("Standard Path"));
            return;
        }
        QVERIFY(!folder.isEmpty());
        QCOMPARE(shown_text::ToolTip(standard->toolTip()), folder);
        // Whole where the whole name fits the option (TMPDIR may be long), else shortened in its middle.
        const QString whole = QStringLiteral("Standard Path (%1)").arg(folder);
        // The whole caption is measured on a probe option with the same font; exact_text::Caption
        // makes its text show literally, so the probe is as wide as the name the reader would see.
        QRadioButton probe(exact_text::Caption(whole));
        probe.setFont(standard->font());
        const bool fits = probe.sizeHint().width() <= standard->width();
        QVERIFY2(!isLong || !fits, "the long names do not fit");
        if (fits) {
            QCOMPARE(caption, whole);
            return;
        }
        // Otherwise the caption holds the folder cut at one ellipsis character (U+2026): the part
        // before it begins the folder and the part after it ends it, both are non-empty and
        // together shorter than the folder, and for the long rows the tail keeps the last folder
        // name with its slash.
        const QString prefix = QStringLiteral("Standard Path (");
        QVERIFY2(caption.startsWith(prefix) && caption.endsWith(u')'), qPrintable(caption));
        const QString shown = caption.mid(prefix.size(), caption.size() - prefix.size() - 1);
        const QStringList parts = shown.split(QChar(0x2026));
        QVERIFY2(parts.size() == 2, qPrintable(caption));
        QVERIFY2(folder.startsWith(parts[0]) && folder.endsWith(parts[1]), qPrintable(caption));
        QVERIFY2(parts[0].size() + parts[1].size() < folder.size(), qPrintable(caption));
        QVERIFY2(!parts[0].isEmpty() && !parts[1].isEmpty(), qPrintable(caption));
        if (isLong) QVERIFY2(parts[1].endsWith(u'/' + lastName), qPrintable(caption));
    }

    void cancelStoresNothing() {
        // Cancel, after options on several pages are changed and texts are cleared or retyped,
        // must close with Rejected and leave the file and Prefs exactly as loaded.
        frmPreferences* dlg = openWith(ownSettings());
        const QByteArray before = storedBytes();
        const PreferencesRecord prefsBefore = Prefs;
        dlg->optStandardImageSettings->setChecked(true);
        dlg->optStandartWebBrowser->setChecked(true);
        dlg->optEditorWindowProperties[0]->setChecked(true);
        dlg->optOtherFileBinding[0]->setChecked(true);
        dlg->txtOtherConstructionsPath->clear();
        dlg->txtJavaPath[1]->setText(QStringLiteral("/x"));
        dlg->cmdCancel->click();
        QCOMPARE(dlg->result(), int(QDialog::Rejected));
        QCOMPARE(storedBytes(), before);
        QCOMPARE(Prefs, prefsBefore);
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test, with init and cleanup
// around each; the moc include supplies the meta-object code for the Q_OBJECT class defined in
// this file.
QTEST_MAIN(tst_frmPreferences)
#include "tst_frmPreferences.moc"
