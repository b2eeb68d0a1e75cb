#pragma once
// Windows-1252, the single-byte code page of every record file and of documents that are not UTF-8.
#include <QByteArray>
#include <QString>

namespace cp1252 {

// Every byte maps to one character; the five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the same value,
// so that any byte sequence survives a decode and encode unchanged.
QString decode(const QByteArray& bytes);

// Characters outside the code page become '?'. For anything stored, test with canEncode() first (or use
// unencodable() to name what cannot be stored): a "?" in a path or a setting is a silent loss.
QByteArray encode(const QString& text);

// The byte of one character, -1 when the code page has none.
int byteOf(char16_t c);

// True when every character of the text has a byte in the code page.
bool canEncode(const QString& text);

// The characters of the text that the code page cannot hold, each once, in the order of their first use
// (a character beyond the basic plane whole), so that a message can name them.
QString unencodable(const QString& text);

// Characters for a message: each in double quotes (a character beyond the basic plane whole), separated
// by blanks.
QString quoted(const QString& characters);

} // namespace cp1252
