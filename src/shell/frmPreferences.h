#pragma once
// "Properties": the only window in which the user changes settings. Seven pages behind a tab strip;
// opening it reads record 1 of preferences.dat into Prefs and the controls, OK stores the controls
// (whole and atomically) and applies the editor font, the panel font size and the self-built tree at once.
#include "platform/common_dialog.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QWidget;

class frmPreferences : public QDialog {
    Q_OBJECT
public:
    explicit frmPreferences(QWidget* parent = nullptr);

    static constexpr int kTabCount = 7;
    // Tabs as the window counts them: 1 (Previewer) .. 7 (Java).
    int SelectedTab() const;
    // Where the shown page lies: at its designed top (480 twips), or lower when the tabs need more room.
    int PageTop() const { return pageTop_; }
    void SelectTab(int tab); // runs the page switching, as a click on the tab does

    // ---- handlers
    void Form_Load();
    void Form_KeyDown(int& keyCode, int shift); // sees every key before the controls; keyCode 0 = handled
    void tbsOptions_Click();
    void optStandardImageSettings_Click();
    void optOtherImageSettings_Click();
    void optStandartWebBrowser_Click();
    void optOtherPreViewer_Click();
    void optOtherFileBinding_Click(int index);
    void optUseAppStandard_Click();
    void optUseOtherAppProperties_Click();
    void optSelfConstructionsPath_Click(int index);
    void optEditorWindowProperties_Click(int index);
    void optTemporaryDataPath_Click(int index);
    void optImageHeight_Click(int index);
    void optImageWidth_Click(int index);
    void lstFontNames_Click();
    void cboFontsize_Click();
    void cmdSelectApplication_Click();
    void cmdSelectJava_Click(int index);
    void cmdSelectPath_Click();
    void cmdSelectOtherTemporaryPath_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

    // Every text OK would store fits its field whole: no character that Windows-1252 lacks, no path
    // longer than its field. Otherwise the page of the first offending box comes forward, a message names
    // the characters or the length, and false is returned.
    bool TextsCanBeStored();

    // ---- fixed controls
    QTabBar* tbsOptions = nullptr;
    std::array<QWidget*, kTabCount> picOptions{};
    std::array<QGroupBox*, kTabCount> fraSample{}; // fraSample1 .. fraSample7 at 0 .. 6
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

    // ---- tab 1, Previewer
    QRadioButton* optStandartWebBrowser = nullptr;
    QRadioButton* optOtherPreViewer = nullptr;
    QLineEdit* txtApplictationPath = nullptr;
    QPushButton* cmdSelectApplication = nullptr;
    CommonDialog cdgOtherPreviewApp;
    std::array<QRadioButton*, 2> optOtherFileBinding{};
    std::array<QLabel*, 3> lblFileExtension{}; // elements 0 and 2 exist; 1 stays empty
    QLineEdit* txtFileExtension = nullptr;
    QLineEdit* txtFileBinding = nullptr;
    QLabel* lblNoteFileBinding = nullptr;

    // ---- tab 2, Image Browser
    QRadioButton* optStandardImageSettings = nullptr;
    QRadioButton* optOtherImageSettings = nullptr;
    QGroupBox* fraOtherImageSettings = nullptr;
    std::array<QLabel*, 3> lblText{};
    std::array<QRadioButton*, 4> optImageHeight{};
    std::array<QRadioButton*, 4> optImageWidth{};
    QCheckBox* chkShowFilenames = nullptr;
    QCheckBox* chkShowImageBorder = nullptr;
    std::array<QRadioButton*, 4> optShapeColor{};
    QLabel* lblOtherImageSettings = nullptr;

    // ---- tab 3, Application
    QRadioButton* optUseAppStandard = nullptr;
    QRadioButton* optUseOtherAppProperties = nullptr;
    QGroupBox* fraOtherAppProperties = nullptr;
    QLabel* lblDescript = nullptr;
    std::array<QRadioButton*, 4> optAppFontSize{};
    QCheckBox* chkShowStartWindow = nullptr;
    QCheckBox* chkForceDatabaseLoading = nullptr;

    // ---- tab 4, Editor Window
    std::array<QRadioButton*, 2> optEditorWindowProperties{};
    QGroupBox* fraFontStyle = nullptr;
    QListWidget* lstFontNames = nullptr;
    QLabel* lblActualFontCaption = nullptr; // "Actual Font:"
    QLabel* lblActualFont = nullptr;
    QGroupBox* fraFontSize = nullptr;
    QComboBox* cboFontsize = nullptr;
    QGroupBox* fraPreview = nullptr;
    QLabel* lblPreview = nullptr;
    QLabel* lblTabulatorCount = nullptr;
    QLineEdit* txtTabulatorCount = nullptr;

    // ---- tab 5, Self Constructions Builder
    std::array<QRadioButton*, 2> optSelfConstructionsPath{};
    QLineEdit* txtOtherConstructionsPath = nullptr;
    QPushButton* cmdSelectPath = nullptr;

    // ---- tab 6, Temporary Data
    std::array<QRadioButton*, 2> optTemporaryDataPath{};
    QLineEdit* txtOtherTemporaryPath = nullptr;
    QPushButton* cmdSelectOtherTemporaryPath = nullptr;

    // ---- tab 7, Java
    std::array<QLineEdit*, 2> txtJavaPath{};
    std::array<QPushButton*, 2> cmdSelectJava{};
    CommonDialog cdgSelectJava;

    // The tab count the record may hold, and the editor font sizes offered.
    // Any 16-bit count is stored; only negatives are refused.
    static constexpr int kMaxTabulatorCount = 32767;
    static const QStringList& FontSizes();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void connectHandlers();
    void fillPrefsFromControls();
    QFrame* tabBody_ = nullptr;
    int pageTop_ = 0;
};

// Loads the dialog afresh, shows it modally with owner as its owner and unloads it when it closes.
void ShowPreferences(QWidget* owner);
