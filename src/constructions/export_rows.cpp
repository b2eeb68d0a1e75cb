/*
 * Builds the byte rows that the construction export appends, and decides whether a target path is
 * one of the program's own data files. ExportRow brings a stored record to its fixed length, then
 * cuts fixed-offset fields from it, each followed by the separator that ExportSeparatorBytes
 * gives. IsProgramDataFile checks the file name and, for a link, the name of its target.
 */
#include "constructions/export_rows.h"

#include "constructions/construction_record.h"

namespace constructions {

namespace {

// Serves both as the NextLine separator and as the end of every row.
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// The bytes of a field, blanks (and only blanks) trimmed at both ends.
QByteArray trimmedBlanks(const QByteArray& field) {
    qsizetype a = 0, e = field.size();
    while (a < e && field[a] == ' ')
        ++a;
    while (e > a && field[e - 1] == ' ')
        --e;
    return field.mid(a, e - a);
}

} // namespace

QByteArray ExportSeparatorBytes(ExportSeparator choice, const QByteArray& ownText) {
    switch (choice) {
    case ExportSeparator::CommaAndTab:
        return QByteArrayLiteral(",\t");
    case ExportSeparator::Tab:
        return QByteArrayLiteral("\t");
    case ExportSeparator::NextLine:
        return kLineEnd;
    case ExportSeparator::Own:
        return ownText;
    }
    // Reached only for a value outside the enum's four choices; a tab is used then.
    return QByteArrayLiteral("\t");
}

QByteArray ExportRow(const QByteArray& stored, const ExportColumns& columns, const QByteArray& separator) {
    QByteArray record = stored.left(ConstructionRecord::kLength);
    // A short record is padded with blanks: a 2000-byte one gets 650, so every slice below has its
    // full width.
    if (record.size() < ConstructionRecord::kLength) record.append(ConstructionRecord::kLength - record.size(), ' ');

    QByteArray row;
    // Fixed fields: Header bytes 0–99, Source 100–1599, Caption 1600–1699, Description 1700–2449;
    // bytes from 2450 on are never exported.
    if (columns.Header) row += record.mid(0, 100) + separator;
    if (columns.Source) row += trimmedBlanks(record.mid(100, 1500)) + separator;
    if (columns.Caption) row += trimmedBlanks(record.mid(1600, 100)) + separator;
    if (columns.Description) row += trimmedBlanks(record.mid(1700, 750)) + separator;
    // With only Caption chosen and a tab separator, the row is the trimmed caption, "\t", then two
    // CR LF; with no column chosen it is the two CR LF alone.
    return row + kLineEnd + kLineEnd;
}

} // namespace constructions

#include <QFileInfo>
#include <QRegularExpression>

namespace constructions {

namespace {

bool isDataFileName(const QString& name) {
    // Built once; it matches any name that starts with "htcon" and ends with ".htf", in any case,
    // such as HTCON0002.HTF.
    static const QRegularExpression construction(QStringLiteral("^htcon.*\\.htf$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return construction.match(name).hasMatch() || name.compare(u"preferences.dat", Qt::CaseInsensitive) == 0 ||
           name.compare(u"sc.dat", Qt::CaseInsensitive) == 0;
}

} // namespace

bool IsProgramDataFile(const QString& path) {
    const QFileInfo info(path);
    if (isDataFileName(info.fileName())) return true;
    const QString target = info.canonicalFilePath(); // empty for a file that does not exist yet
    // The canonical path resolves links, so a link named out.txt that leads to sc.dat is still
    // refused.
    return !target.isEmpty() && isDataFileName(QFileInfo(target).fileName());
}

} // namespace constructions
