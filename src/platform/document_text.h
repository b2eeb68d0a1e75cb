#pragma once
// How a document's bytes become the editor's text and back, byte for byte. A document with a UTF-16
// byte-order mark is UTF-16, valid UTF-8 stays UTF-8, anything else is Windows-1252 (every byte has a
// character there); a byte-order mark is kept. The text box turns every line end it meets (LF, CR LF,
// a lone CR, U+2029, U+FDD0, U+FDD1) into one line break of its own, so the document remembers its own
// line end (the first one in the file) and, line by line, every line end that differs from it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

enum class LineEnd : uint8_t { Lf = 0, CrLf, Cr, ParagraphSeparator, FrameStart, FrameEnd };
inline constexpr int kLineEndKinds = 6;

struct DocumentFormat {
    enum class Encoding { Utf8, Windows1252, Utf16LE, Utf16BE };
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    LineEnd lineEnd = LineEnd::CrLf; // the document's own line end
    // A document the editor made: its encoding is the one its text declares, worked out again at each
    // write (FollowDeclaration). A document read from a file keeps the encoding its bytes gave it.
    bool followsDeclaration = false;
    bool operator==(const DocumentFormat&) const = default;
};

// A line end other than the document's own: the one after the 0-based line.
struct OtherLineEnd {
    int line = 0;
    LineEnd end = LineEnd::Lf;
    bool operator==(const OtherLineEnd&) const = default;
};

struct DecodedDocument {
    // The text for the text box: every line end is "\n", except in a document whose line ends are all
    // CR LF, which keeps them (the box reads a CR LF as one line end, and the text needs no copy).
    QString text;
    DocumentFormat format;
    QList<OtherLineEnd> otherLineEnds; // in line order
};

DecodedDocument DecodeDocument(const QByteArray& bytes);

// Encodes a document's text piece by piece in its format (a character the encoding cannot hold becomes
// "?"; ask Unencodable first). Keeps the state a piece cut inside a UTF-8 surrogate pair needs.
class DocumentEncoder {
public:
    explicit DocumentEncoder(const DocumentFormat& format);
    ~DocumentEncoder();
    DocumentEncoder(const DocumentEncoder&) = delete;
    DocumentEncoder& operator=(const DocumentEncoder&) = delete;
    void appendMark(QByteArray& out) const; // the byte-order mark when the format has one
    void appendText(QStringView text, QByteArray& out);
    void appendLineEnd(LineEnd end, QByteArray& out);
    // Some character so far was one the encoding cannot hold (written as "?").
    bool lostCharacters() const { return lost_; }

private:
    struct Utf8;
    DocumentFormat format_;
    Utf8* utf8_ = nullptr;
    bool lost_ = false;
};

// The characters of a line end.
QStringView LineEndText(LineEnd end);

// The length of the line end that starts at index i of the text as the text box reads it (CR LF, a lone
// CR, LF, U+2029, U+FDD0 or U+FDD1), 0 when none starts there.
int LineBreakLength(QStringView text, qsizetype i);

// Text whose line ends are "\n", each the format's own line end, in the document's form (new
// documents, templates).
QByteArray EncodeDocument(const QString& text, const DocumentFormat& format);

// The distinct characters of the text that the format's encoding cannot hold, in the order of their
// first appearance, at most max of them (empty: it can hold them all).
QString Unencodable(QStringView text, const DocumentFormat& format, int max = 5);

// The format a new document is written in: UTF-8 without mark, CR LF line ends, following what its
// text declares.
DocumentFormat NewDocumentFormat();

// How far into a text a declaration of its character set is looked for, as browsers look for one.
inline constexpr qsizetype kDeclarationReach = 1024;

// The character set that the first <meta> declaring one names (charset="..." or
// content="text/html; charset=..."), trimmed and in lower case; "" when no <meta> begun within the
// first kDeclarationReach characters declares one.
QString DeclaredCharset(QStringView text);

// The encoding a browser reads a character set's name as, among those documents are written in:
// Windows-1252 for the names browsers read as Windows-1252 (iso-8859-1, latin1, us-ascii,
// windows-1252 ...), UTF-8 for utf-8; nothing for any other name (iso-8859-15 is not Windows-1252).
std::optional<DocumentFormat::Encoding> EncodingOfCharset(QStringView charset);

// A format that follows its declaration takes the encoding the text declares (without a mark); a text
// that declares none, or one not written here, leaves it as it was, and so does any other format.
DocumentFormat FollowDeclaration(QStringView text, const DocumentFormat& format);

// The text with every character the format's encoding cannot hold written as an HTML character
// reference ("&#937;"), so that a page shows it even so.
QString WithCharacterReferences(QStringView text, const DocumentFormat& format);
