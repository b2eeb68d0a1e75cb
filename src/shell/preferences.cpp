/*
 * Stores every user setting as one fixed-layout record of 3557 bytes, record 1 of preferences.dat,
 * and keeps the copy in memory in the global Prefs. encode and decode place each field at a fixed
 * byte offset. ReadPreferences decodes the record, then replaces values outside the offered ranges
 * through FallBackToOffered. WritePreferences encodes Prefs and replaces the whole file, but
 * refuses when a text holds a character the file cannot store. Normalise applies the writer's
 * rules before storing, and InstalledDefaults builds the standard record through it. ListFontSize
 * and DataFolder read Prefs for the rest of the program.
 */
#include "shell/preferences.h"

#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/folders.h"
#include "platform/record_file.h"

#include <QFile>

PreferencesRecord Prefs;

// Fields are packed without alignment, so an int16 can sit at an odd offset, as at 519 after the
// single byte at 518. Each offset is the previous offset plus the previous width, and the last
// field ends at 3057 + 500 = 3557 = kLength. decode must use the same offsets.
QByteArray PreferencesRecord::encode(QString* unstorable) const {
    RecordWriter w(kLength);
    w.int16(0, UseStandardImageSettings);
    w.int16(2, UseOwnImageSettings);
    w.int32(4, ThumbnailHeightIndex);
    w.int32(8, ThumbnailWidthIndex);
    w.byte(12, ShowThumbnailNames);
    w.byte(13, ShowThumbnailFrames);
    w.int16(14, UseStandardBrowser);
    w.int16(16, UseOtherPreviewer);
    w.text(18, 500, OtherPreviewerPath);
    w.byte(518, SelectionFrameColor);
    w.int16(519, UseStandardAppFont);
    w.int16(521, UseCustomListFontSize);
    w.int16(523, UseStandardDataPath);
    w.int16(525, UseOtherDataPath);
    w.text(527, 500, OtherDataPath);
    w.int32(1027, ListFontSizeIndex);
    w.int16(1031, ShowStartWindow);
    w.int16(1033, ReservedFlag);
    w.int16(1035, LockTreeRedraw);
    w.int16(1037, UseStandardEditorSettings);
    w.text(1039, 500, EditorFontName);
    w.int16(1539, EditorFontSize);
    w.int16(1541, TabulatorCount);
    w.int16(1543, UseStandardTempPath);
    w.text(1545, 500, OtherTempPath);
    w.int16(2045, UseFileBinding);
    w.text(2047, 10, FileBindingExtension);
    w.text(2057, 500, FileBindingApplication);
    w.text(2557, 500, JavacPath);
    w.text(3057, 500, AppletViewerPath);
    if (unstorable) *unstorable = w.unstorable();
    return w.bytes();
}

PreferencesRecord PreferencesRecord::decode(const QByteArray& raw) {
    // Bytes past kLength are ignored, and a short record is padded with blanks so that every read
    // stays inside the buffer. A numeric field in the padded part therefore reads from blank
    // bytes, not zeros.
    QByteArray bytes = raw.left(kLength);
    if (bytes.size() < kLength) bytes.append(QByteArray(kLength - bytes.size(), ' '));
    const RecordReader r(bytes);
    PreferencesRecord p;
    p.UseStandardImageSettings = r.int16(0);
    p.UseOwnImageSettings = r.int16(2);
    p.ThumbnailHeightIndex = r.int32(4);
    p.ThumbnailWidthIndex = r.int32(8);
    p.ShowThumbnailNames = r.byte(12);
    p.ShowThumbnailFrames = r.byte(13);
    p.UseStandardBrowser = r.int16(14);
    p.UseOtherPreviewer = r.int16(16);
    p.OtherPreviewerPath = r.text(18, 500);
    p.SelectionFrameColor = r.byte(518);
    p.UseStandardAppFont = r.int16(519);
    p.UseCustomListFontSize = r.int16(521);
    p.UseStandardDataPath = r.int16(523);
    p.UseOtherDataPath = r.int16(525);
    p.OtherDataPath = r.text(527, 500);
    p.ListFontSizeIndex = r.int32(1027);
    p.ShowStartWindow = r.int16(1031);
    p.ReservedFlag = r.int16(1033);
    p.LockTreeRedraw = r.int16(1035);
    p.UseStandardEditorSettings = r.int16(1037);
    p.EditorFontName = r.text(1039, 500);
    p.EditorFontSize = r.int16(1539);
    p.TabulatorCount = r.int16(1541);
    p.UseStandardTempPath = r.int16(1543);
    p.OtherTempPath = r.text(1545, 500);
    p.UseFileBinding = r.int16(2045);
    p.FileBindingExtension = r.text(2047, 10);
    p.FileBindingApplication = r.text(2057, 500);
    p.JavacPath = r.text(2557, 500);
    p.AppletViewerPath = r.text(3057, 500);
    return p;
}

namespace preferences {

QString QuotedCharacters(const QString& characters) {
    return cp1252::quoted(characters);
}

QString FilePath() {
    return folders::Join(folders::ProgramFolder(), QStringLiteral("preferences.dat"));
}

bool ReadPreferences(QString* error) {
    RecordFile f(FilePath(), PreferencesRecord::kLength);
    if (!f.open(RecordFile::Mode::Read)) {
        if (error) *error = f.errorString();
        return false;
    }
    QByteArray rec;
    // Checked before reading so that a short file gets its own message instead of a read error.
    // Because of this check, decode's padding is never used on this path.
    if (f.length() < PreferencesRecord::kLength) {
        if (error) *error = QStringLiteral("%1: the file is shorter than one record").arg(FilePath());
        return false;
    }
    if (!f.read(1, rec)) {
        if (error) *error = f.errorString();
        return false;
    }
    // Prefs is replaced only after a successful read. Every earlier return leaves it as it was.
    Prefs = PreferencesRecord::decode(rec);
    FallBackToOffered(Prefs);
    return true;
}

QString UnstorableCharacters(const PreferencesRecord& r) {
    QString bad;
    r.encode(&bad);
    return bad;
}

bool WritePreferences(QString* error) {
    QString bad;
    // An empty record means at least one text could not be stored, and bad holds the characters
    // that caused it.
    const QByteArray record = Prefs.encode(&bad);
    if (record.isEmpty()) { // never a "?" in a stored path: the old file stays as it is
        if (error)
            *error = QStringLiteral("%1: these characters cannot be stored in the settings (Windows-1252): %2")
                         .arg(FilePath(), cp1252::quoted(bad));
        return false;
    }
    if (atomic_file::Replace(FilePath(), record, error)) return true;
    // Replace has already filled error, and the file path is put in front of its message.
    if (error) *error = QStringLiteral("%1: %2").arg(FilePath(), *error);
    return false;
}

// Texts are trimmed first so that the emptiness tests below treat a blank path as empty. For
// example, an OtherDataPath of only blanks sets UseStandardDataPath to True and UseOtherDataPath
// to False.
void Normalise(PreferencesRecord& r) {
    for (QString* s : {&r.OtherPreviewerPath, &r.OtherDataPath, &r.EditorFontName, &r.OtherTempPath,
                       &r.FileBindingExtension, &r.FileBindingApplication, &r.JavacPath, &r.AppletViewerPath})
        *s = TrimBlanks(*s);
    if (r.OtherDataPath.isEmpty()) {
        r.UseStandardDataPath = vbTrue;
        r.UseOtherDataPath = vbFalse;
    }
    if (r.OtherTempPath.isEmpty()) r.UseStandardTempPath = vbTrue;
    // Any value other than exactly True (-1), such as 1, counts as off and clears both binding
    // texts.
    if (r.UseFileBinding != vbTrue) {
        r.FileBindingExtension.clear();
        r.FileBindingApplication.clear();
    }
    if (r.UseStandardEditorSettings == vbTrue) {
        r.EditorFontName = kStandardEditorFontName;
        r.EditorFontSize = kStandardEditorFontSize;
        r.TabulatorCount = kStandardTabulatorCount;
    }
    if (r.UseStandardImageSettings == vbTrue) {
        r.ShowThumbnailNames = 0;
        r.ShowThumbnailFrames = 0;
    }
    r.ReservedFlag = 0;
}

const QList<int16_t>& OfferedEditorFontSizes() {
    static const QList<int16_t> sizes{8, 9, 10, 11, 12, 14, 16, 18, 24};
    return sizes;
}

void FallBackToOffered(PreferencesRecord& r) {
    // Indices outside 0..3 become 0, so a ThumbnailHeightIndex of 7 reads as 0.
    // SelectionFrameColor is unsigned, so only its upper bound needs checking.
    const auto index = [](int32_t& i) {
        if (i < 0 || i > 3) i = 0;
    };
    index(r.ThumbnailHeightIndex);
    index(r.ThumbnailWidthIndex);
    index(r.ListFontSizeIndex);
    if (r.SelectionFrameColor > 3) r.SelectionFrameColor = 0;
    // A size the dialog does not offer, such as 32767, becomes 10.
    if (!OfferedEditorFontSizes().contains(r.EditorFontSize)) r.EditorFontSize = kStandardEditorFontSize;
    // A tab count of zero is kept; only negative counts are replaced.
    if (r.TabulatorCount < 0) r.TabulatorCount = kStandardTabulatorCount;
}

int ListFontSize() {
    if (Prefs.UseCustomListFontSize != vbTrue) return 8;
    switch (Prefs.ListFontSizeIndex) {
    case 1:
        return 10;
    case 2:
        return 12;
    case 3:
        return 14;
    default:
        return 8;
    }
}

QString DataFolder() {
    // Re-reads the file on every call, so a folder saved since start-up is seen. If the read
    // fails, the Prefs already in memory is used.
    ReadPreferences();
    const QString other = TrimBlanks(Prefs.OtherDataPath);
    // The writer never stores the other folder without a path; a file edited by hand could, and a
    // blank folder would put the construction files at the root of the file system.
    if (Prefs.UseOtherDataPath == vbTrue && !other.isEmpty()) return other;
    return folders::ProgramFolder();
}

PreferencesRecord InstalledDefaults() {
    PreferencesRecord r;
    r.EditorFontName = kStandardEditorFontName;
    // "normal" is what the dialog offers when the user first switches to custom list sizes.
    r.ListFontSizeIndex = 1;
    // With the default flags, Normalise sets the standard editor font, size and tab count, and
    // keeps the data and temp paths on standard because their texts are empty.
    Normalise(r);
    return r;
}

void ResetForTests() {
    // The header's member initialisers apply, and all texts are empty.
    Prefs = PreferencesRecord{};
}

} // namespace preferences
