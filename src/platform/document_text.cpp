/*
 * Turns a document's bytes into editor text and back. DecodeDocument picks the encoding (a UTF-8
 * mark with valid UTF-8 after it, a UTF-16 mark on an even length, otherwise valid UTF-8,
 * otherwise Windows-1252). splitLines then records the first line end as the document's own and
 * each differing one by line. DocumentEncoder writes text back piece by piece, and EncodeDocument
 * expands each "\n" into the format's line end. The charset helpers find a <meta> declaration near
 * the start of the text so FollowDeclaration can switch encoding, and WithCharacterReferences
 * escapes what Windows-1252 cannot hold.
 */
#include "platform/document_text.h"

#include "platform/cp1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

namespace {

// The text of bytes that are valid UTF-8 (a sequence cut short at the end counts as invalid);
// nothing otherwise. A byte-order mark in the bytes stays a character, so that none is lost.
std::optional<QString> utf8Text(QByteArrayView bytes) {
    // Stateless makes a sequence cut short at the end an error instead of pending state.
    // ConvertInitialBom keeps a leading U+FEFF in the text rather than skipping it.
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = dec.decode(bytes); // the decoder's result is lazy: only this assignment converts
    if (dec.hasError()) return std::nullopt;
    return text;
}

// UTF-16 code units as they are (a lone surrogate too), so that the bytes come back unchanged.
QString utf16Text(QByteArrayView bytes, bool bigEndian) {
    // Its only caller passes an even count, so no byte is left over.
    QString out(bytes.size() / 2, Qt::Uninitialized);
    QChar* d = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < out.size(); ++i) {
        const unsigned a = s[2 * i], b = s[2 * i + 1];
        // The bytes 0x41 0x00 give U+0041 read little-endian, and U+4100 read big-endian.
        d[i] = QChar(char16_t(bigEndian ? (a << 8 | b) : (b << 8 | a)));
    }
    return out;
}

// Both noncharacters are read as line ends by lineEndAt, as FrameStart and FrameEnd.
constexpr char16_t kFrameStart = 0xFDD0, kFrameEnd = 0xFDD1;

// The line end that starts at i (its length in len), or nothing.
inline std::optional<LineEnd> lineEndAt(const QChar* s, qsizetype i, qsizetype n, int& len) {
    const char16_t c = s[i].unicode();
    len = 1;
    // Every unit above CR and below U+2029 returns here, for example 'a'. U+FDD0 and U+FDD1 lie
    // above U+2029, so they reach the switch.
    if (c > u'\r' && c < 0x2029) return std::nullopt; // the common case, one comparison pair
    switch (c) {
    case u'\n':
        return LineEnd::Lf;
    case u'\r':
        // A CR at the last index, or before anything but LF, is a lone Cr.
        if (i + 1 < n && s[i + 1] == u'\n') {
            len = 2;
            return LineEnd::CrLf;
        }
        return LineEnd::Cr;
    case 0x2029:
        return LineEnd::ParagraphSeparator;
    case kFrameStart:
        return LineEnd::FrameStart;
    case kFrameEnd:
        return LineEnd::FrameEnd;
    default:
        return std::nullopt;
    }
}

// Finds the line ends: the first decides the document's own, the others are listed by line. The text
// is rewritten with "\n" line ends only when the box could not read it as it is.
void splitLines(DecodedDocument& d) {
    QString& t = d.text;
    const QChar* s = t.constData();
    const qsizetype n = t.size();
    std::optional<LineEnd> own;
    int line = 0;
    for (qsizetype i = 0; i < n; ++i) {
        int len = 1;
        const std::optional<LineEnd> e = lineEndAt(s, i, n, len);
        if (!e) continue;
        if (!own) own = *e;
        if (*e != *own) d.otherLineEnds.append(OtherLineEnd{line, *e});
        ++line;
        // Skips the LF of a CR LF so that it is not counted as a second line end.
        i += len - 1;
    }
    // A text with no line end at all is given CrLf.
    d.format.lineEnd = own.value_or(LineEnd::CrLf);
    const bool readable =
        d.otherLineEnds.isEmpty() && (d.format.lineEnd == LineEnd::Lf || d.format.lineEnd == LineEnd::CrLf);
    // The text is kept as it is when every end is LF, every end is CR LF, or there is no end. An
    // all-CR text, or any mix, is rewritten.
    if (readable || !own) return;
    // Each line end becomes one "\n", so the output is never longer than the input; truncate drops
    // the units saved on CR LF.
    QString out(n, Qt::Uninitialized);
    QChar* o = out.data();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        int len = 1;
        if (lineEndAt(s, i, n, len)) {
            o[k++] = u'\n';
            i += len - 1;
        } else {
            o[k++] = s[i];
        }
    }
    out.truncate(k);
    t = std::move(out);
}

} // namespace

DecodedDocument DecodeDocument(const QByteArray& raw) {
    DecodedDocument out;
    using Enc = DocumentFormat::Encoding;
    const bool even = raw.size() % 2 == 0;
    // If the bytes after the mark are not valid UTF-8, byteOrderMark stays false and the whole
    // input, mark included, is tried again below.
    if (raw.startsWith("\xEF\xBB\xBF")) {
        if (std::optional<QString> text = utf8Text(QByteArrayView(raw).sliced(3))) {
            out.format.encoding = Enc::Utf8;
            out.format.byteOrderMark = true;
            out.text = std::move(*text);
        }
    } else if (even && (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF"))) {
        const bool big = raw.startsWith("\xFE\xFF");
        out.format.encoding = big ? Enc::Utf16BE : Enc::Utf16LE;
        out.format.byteOrderMark = true;
        out.text = utf16Text(QByteArrayView(raw).sliced(2), big);
    }
    // UTF-8 is tried first because every byte sequence decodes as Windows-1252. Plain ASCII
    // therefore comes out as Utf8.
    if (!out.format.byteOrderMark) {
        if (std::optional<QString> text = utf8Text(raw)) {
            out.format.encoding = Enc::Utf8;
            out.text = std::move(*text);
        } else {
            out.format.encoding = Enc::Windows1252;
            out.text = cp1252::decode(raw);
        }
    }
    splitLines(out);
    return out;
}

int LineBreakLength(QStringView text, qsizetype i) {
    // An index outside the text gives 0 rather than reading past either end.
    if (i < 0 || i >= text.size()) return 0;
    int len = 1;
    return lineEndAt(text.data(), i, text.size(), len) ? len : 0;
}

QStringView LineEndText(LineEnd end) {
    static const char16_t texts[kLineEndKinds][3] = {u"\n", u"\r\n", u"\r", u"\u2029", u"\uFDD0", u"\uFDD1"};
    const auto i = static_cast<int>(end);
    // A value outside the enum yields the LF text.
    return i >= 0 && i < kLineEndKinds ? QStringView(texts[i]) : QStringView(texts[0]);
}

// A single encoder lives across appendText calls, so a surrogate pair split between two pieces is
// still encoded as one character.
struct DocumentEncoder::Utf8 {
    QStringEncoder enc{QStringEncoder::Utf8};
};

DocumentEncoder::DocumentEncoder(const DocumentFormat& format) : format_(format) {
    // Only the UTF-8 format creates the encoder; the other encodings never touch utf8_.
    if (format_.encoding == DocumentFormat::Encoding::Utf8) utf8_ = new Utf8;
}

DocumentEncoder::~DocumentEncoder() {
    delete utf8_;
}

void DocumentEncoder::appendMark(QByteArray& out) const {
    if (!format_.byteOrderMark) return;
    switch (format_.encoding) {
    case DocumentFormat::Encoding::Utf8:
        out += "\xEF\xBB\xBF";
        break;
    case DocumentFormat::Encoding::Utf16LE:
        out += "\xFF\xFE";
        break;
    case DocumentFormat::Encoding::Utf16BE:
        out += "\xFE\xFF";
        break;
    case DocumentFormat::Encoding::Windows1252:
        break;
    }
}

void DocumentEncoder::appendText(QStringView text, QByteArray& out) {
    const qsizetype at = out.size();
    const QChar* s = text.data();
    const qsizetype n = text.size();
    switch (format_.encoding) {
    case DocumentFormat::Encoding::Utf8: {
        // requiredSpace is an upper bound. The buffer is grown to it, then truncated to where
        // appendToBuffer stopped writing.
        out.resize(at + utf8_->enc.requiredSpace(n));
        char* end = utf8_->enc.appendToBuffer(out.data() + at, text);
        out.truncate(end - out.constData());
        break;
    }
    case DocumentFormat::Encoding::Windows1252: {
        out.resize(at + n);
        char* d = out.data() + at;
        bool lost = false;
        for (qsizetype i = 0; i < n; ++i) {
            const int b = cp1252::byteOf(s[i].unicode());
            lost |= b < 0;
            d[i] = static_cast<char>(b < 0 ? '?' : b);
        }
        // lost_ only ever accumulates, so lostCharacters reports any loss since construction.
        lost_ |= lost;
        break;
    }
    case DocumentFormat::Encoding::Utf16LE:
    case DocumentFormat::Encoding::Utf16BE: {
        const bool big = format_.encoding == DocumentFormat::Encoding::Utf16BE;
        out.resize(at + 2 * n);
        char* d = out.data() + at;
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = s[i].unicode();
            // For U+0041, big-endian writes 0x00 0x41 and little-endian writes 0x41 0x00.
            d[2 * i + (big ? 1 : 0)] = static_cast<char>(c & 0xFF);
            d[2 * i + (big ? 0 : 1)] = static_cast<char>(c >> 8);
        }
        break;
    }
    }
}

void DocumentEncoder::appendLineEnd(LineEnd end, QByteArray& out) {
    // Line ends go through the same encoding path. In Windows-1252, a U+2029 or U+FDD0 end becomes
    // "?" and counts as lost.
    appendText(LineEndText(end), out);
}

QByteArray EncodeDocument(const QString& text, const DocumentFormat& format) {
    DocumentEncoder enc(format);
    QByteArray out;
    // This is only an estimate; UTF-8 or UTF-16 output may grow the array further.
    out.reserve(text.size() + text.size() / 8 + 8);
    enc.appendMark(out);
    qsizetype from = 0;
    for (;;) {
        // A text ending in "\n" writes the line end and then an empty piece. An empty text writes
        // only the mark. A "\r" in the text is passed through as an ordinary character.
        const qsizetype lf = text.indexOf(u'\n', from);
        enc.appendText(QStringView(text).mid(from, (lf < 0 ? text.size() : lf) - from), out);
        if (lf < 0) break;
        enc.appendLineEnd(format.lineEnd, out);
        from = lf + 1;
    }
    return out;
}

QString Unencodable(QStringView text, const DocumentFormat& format, int max) {
    QString found;
    if (format.encoding != DocumentFormat::Encoding::Windows1252) return found;
    for (const QChar c : text) {
        // U+2029 is not reported because the text box reads it as a line end. A repeated character
        // is listed once.
        if (c == QChar::ParagraphSeparator || cp1252::byteOf(c.unicode()) >= 0 || found.contains(c)) continue;
        found += c;
        // With max 1, as WithCharacterReferences uses it, this is a quick test for any unencodable
        // character.
        if (found.size() >= max) break;
    }
    return found;
}

DocumentFormat NewDocumentFormat() {
    DocumentFormat f;
    f.encoding = DocumentFormat::Encoding::Utf8;
    f.lineEnd = LineEnd::CrLf;
    f.followsDeclaration = true;
    return f;
}

namespace {

// The blanks of HTML between attributes.
bool isHtmlSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// The value of a "charset" name followed by "=" in a tag's attributes, as in charset="utf-8" and in
// content="text/html; charset=iso-8859-1"; "" when there is none.
QString charsetIn(QStringView tag) {
    static constexpr QStringView kName = u"charset";
    for (qsizetype hit = tag.indexOf(kName, 0, Qt::CaseInsensitive); hit >= 0;
         hit = tag.indexOf(kName, hit + 1, Qt::CaseInsensitive)) {
        // A hit preceded by a letter, digit, '-' or '_' is the tail of a longer name, such as
        // "x-charset", and is skipped.
        if (hit > 0 && (tag[hit - 1].isLetterOrNumber() || tag[hit - 1] == u'-' || tag[hit - 1] == u'_')) continue;
        qsizetype i = hit + kName.size();
        while (i < tag.size() && isHtmlSpace(tag[i]))
            ++i;
        // A "charset" without "=" after optional blanks is not a declaration; the search moves on.
        if (i >= tag.size() || tag[i] != u'=') continue;
        ++i;
        // For content="text/html; charset=ISO-8859-1", this skips to I, and the loop below stops
        // at the closing quote, giving "iso-8859-1".
        while (i < tag.size() && (isHtmlSpace(tag[i]) || tag[i] == u'"' || tag[i] == u'\''))
            ++i;
        const qsizetype from = i;
        while (i < tag.size() && !isHtmlSpace(tag[i]) && tag[i] != u'"' && tag[i] != u'\'' && tag[i] != u';')
            ++i;
        // An empty value, as in charset="", does not end the search; a later hit may still give
        // one.
        if (i > from) return tag.sliced(from, i - from).toString().toLower();
    }
    return QString();
}

} // namespace

QString DeclaredCharset(QStringView text) {
    static constexpr QStringView kMeta = u"<meta";
    // Only a <meta> that starts before kDeclarationReach counts, though its tag may run past that
    // index.
    for (qsizetype at = text.indexOf(kMeta, 0, Qt::CaseInsensitive); at >= 0 && at < kDeclarationReach;
         at = text.indexOf(kMeta, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + kMeta.size();
        // After "<meta" must come a blank, a '/', or the end of the text, so "<metadata>" is
        // skipped.
        if (after < text.size() && !isHtmlSpace(text[after]) && text[after] != u'/') continue; // <metadata>
        // A tag with no '>' takes the rest of the text as its attributes.
        const qsizetype close = text.indexOf(u'>', after);
        const QString charset = charsetIn(text.sliced(after, (close < 0 ? text.size() : close) - after));
        if (!charset.isEmpty()) return charset;
    }
    return QString();
}

std::optional<DocumentFormat::Encoding> EncodingOfCharset(QStringView charset) {
    // The names the WHATWG Encoding Standard gives windows-1252 and UTF-8.
    static constexpr QStringView kWindows1252[] = {
        u"ansi_x3.4-1968", u"ascii",        u"cp1252",   u"cp819",      u"csisolatin1",     u"ibm819", u"iso-8859-1",
        u"iso-ir-100",     u"iso8859-1",    u"iso88591", u"iso_8859-1", u"iso_8859-1:1987", u"l1",     u"latin1",
        u"us-ascii",       u"windows-1252", u"x-cp1252"};
    static constexpr QStringView kUtf8[] = {u"unicode-1-1-utf-8", u"unicode11utf8", u"unicode20utf8", u"utf-8", u"utf8",
                                            u"x-unicode20utf8"};
    // Trimmed and lower-cased, so " UTF-8 " matches "utf-8"; otherwise the name must match an
    // entry exactly.
    const QString name = charset.trimmed().toString().toLower();
    const auto named = [&name](const auto& names) {
        return std::any_of(std::begin(names), std::end(names), [&name](QStringView n) { return name == n; });
    };
    if (named(kWindows1252)) return DocumentFormat::Encoding::Windows1252;
    if (named(kUtf8)) return DocumentFormat::Encoding::Utf8;
    return std::nullopt;
}

DocumentFormat FollowDeclaration(QStringView text, const DocumentFormat& format) {
    if (!format.followsDeclaration) return format;
    const std::optional<DocumentFormat::Encoding> declared = EncodingOfCharset(DeclaredCharset(text));
    // The format comes back unchanged when there is no recognised declaration or it names the
    // current encoding.
    if (!declared || *declared == format.encoding) return format;
    DocumentFormat f = format;
    f.encoding = *declared;
    // The mark is dropped whenever the encoding changes.
    f.byteOrderMark = false;
    return f;
}

QString WithCharacterReferences(QStringView text, const DocumentFormat& format) {
    // Also returns at once for any format other than Windows-1252, since Unencodable finds nothing
    // there.
    if (Unencodable(text, format, 1).isEmpty()) return text.toString();
    QString out;
    out.reserve(text.size() + 64);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Line-end characters stay as they are even without a byte, so the line structure
        // survives.
        if (LineBreakLength(text, i) > 0 || cp1252::byteOf(c.unicode()) >= 0) {
            out += c;
            continue;
        }
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        out += QStringLiteral("&#%1;").arg(uint(code));
    }
    return out;
}
