#pragma once
// The preferences record: every user setting, record 1 of preferences.dat in the program folder.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

constexpr int16_t vbTrue = -1;
constexpr int16_t vbFalse = 0;

struct PreferencesRecord {
    static constexpr int kLength = 3557;

    int16_t UseStandardImageSettings = vbTrue;  // 0
    int16_t UseOwnImageSettings = vbFalse;      // 2
    int32_t ThumbnailHeightIndex = 0;           // 4, 0..3
    int32_t ThumbnailWidthIndex = 0;            // 8, 0..3
    uint8_t ShowThumbnailNames = 0;             // 12
    uint8_t ShowThumbnailFrames = 0;            // 13
    int16_t UseStandardBrowser = vbTrue;        // 14
    int16_t UseOtherPreviewer = vbFalse;        // 16
    QString OtherPreviewerPath;                 // 18, 500
    uint8_t SelectionFrameColor = 0;            // 518, 0..3
    int16_t UseStandardAppFont = vbTrue;        // 519
    int16_t UseCustomListFontSize = vbFalse;    // 521
    int16_t UseStandardDataPath = vbTrue;       // 523
    int16_t UseOtherDataPath = vbFalse;         // 525
    QString OtherDataPath;                      // 527, 500
    int32_t ListFontSizeIndex = 0;              // 1027, 0..3
    int16_t ShowStartWindow = vbTrue;           // 1031
    int16_t ReservedFlag = 0;                   // 1033
    int16_t LockTreeRedraw = vbFalse;           // 1035
    int16_t UseStandardEditorSettings = vbTrue; // 1037
    QString EditorFontName;                     // 1039, 500
    int16_t EditorFontSize = 10;                // 1539
    int16_t TabulatorCount = 4;                 // 1541
    int16_t UseStandardTempPath = vbTrue;       // 1543
    QString OtherTempPath;                      // 1545, 500
    int16_t UseFileBinding = vbFalse;           // 2045
    QString FileBindingExtension;               // 2047, 10
    QString FileBindingApplication;             // 2057, 500
    QString JavacPath;                          // 2557, 500
    QString AppletViewerPath;                   // 3057, 500

    // The 3557 bytes on disk (texts cut or blank-padded to their widths); empty when a text holds a
    // character the file cannot, and then unstorable names those characters, each once.
    QByteArray encode(QString* unstorable = nullptr) const;
    // From the bytes of record 1; a record cut short reads as blank-padded. Text fields keep their whole
    // width, blanks included, as in the file: every user trims them (TrimBlanks) before use.
    static PreferencesRecord decode(const QByteArray& bytes);

    bool operator==(const PreferencesRecord&) const = default;
};

// The standard editor settings.
inline const QString kStandardEditorFontName = QStringLiteral("Courier New");
constexpr int16_t kStandardEditorFontSize = 10;
constexpr int16_t kStandardTabulatorCount = 4;

// The memory copy of record 1.
extern PreferencesRecord Prefs;

namespace preferences {

QString FilePath(); // program folder + preferences.dat

// Reads record 1 of preferences.dat into Prefs, replacing every field. On failure (missing file,
// a file shorter than one record) Prefs stays as it was, false is returned and error says why.
bool ReadPreferences(QString* error = nullptr);

// Writes Prefs as the whole file (exactly one record) through a temporary file and a rename:
// a failed write leaves the old file whole. A text with a character that Windows-1252 cannot hold is
// never written with a stand-in: nothing is written, and error names the characters.
bool WritePreferences(QString* error = nullptr);

// The characters of the record's texts that the file cannot hold, each once (as encode() names them).
QString UnstorableCharacters(const PreferencesRecord& r);
// Characters for a message: each in double quotes, separated by blanks.
QString QuotedCharacters(const QString& characters);

// Applies the writer's normalisations to a record about to be stored.
void Normalise(PreferencesRecord& r);

// The editor font sizes the Properties dialog offers.
const QList<int16_t>& OfferedEditorFontSizes();

// A record read from the file with every value outside what the Properties dialog offers replaced by
// the dialog's default for it (a file edited by hand, or damaged, could hold an editor font of 32767
// points or a negative tab count).
void FallBackToOffered(PreferencesRecord& r);

// The font size of the lists, trees and tool windows from Prefs: 8, 10, 12 or 14 points for
// ListFontSizeIndex 0..3 when UseCustomListFontSize is exactly True; otherwise, and for an index
// outside the table, 8.
int ListFontSize();

// The folder of the self-built construction files: re-reads record 1, then OtherDataPath (trimmed)
// when UseOtherDataPath is True and the path is not blank, else the program folder.
QString DataFolder();

// The standard record supplied at installation.
PreferencesRecord InstalledDefaults();

void ResetForTests();

} // namespace preferences
