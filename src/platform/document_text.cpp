#include "platform/document_text.h"

#include "platform/cp1252.h"

#include <QStringDecoder>

#include <optional>

namespace {
// The text of bytes that are valid UTF-8 (a sequence cut short at the end counts as invalid);
// nothing otherwise. A byte-order mark in the bytes stays a character, so that none is lost.
std::optional<QString> utf8Text(const QByteArray& bytes) {
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = dec.decode(bytes); // the decoder's result is lazy: only this assignment converts
    if (dec.hasError()) return std::nullopt;
    return text;
}
} // namespace

DecodedDocument DecodeDocument(const QByteArray& raw) {
    DecodedDocument out;
    const bool mark = raw.startsWith("\xEF\xBB\xBF");
    std::optional<QString> text = utf8Text(mark ? raw.mid(3) : raw);
    if (text) {
        out.format.encoding = DocumentFormat::Encoding::Utf8;
        out.format.byteOrderMark = mark;
        out.text = *text;
    } else {
        out.format.encoding = DocumentFormat::Encoding::Windows1252;
        out.text = cp1252::decode(raw);
    }
    // The document's line-end style is the one of its first line end.
    const qsizetype lf = out.text.indexOf(u'\n');
    out.format.crlf = lf > 0 && out.text[lf - 1] == u'\r';
    if (out.format.crlf) out.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

QByteArray EncodeDocument(const QString& text, const DocumentFormat& format) {
    QString t = text;
    if (format.crlf) t.replace(u'\n', QStringLiteral("\r\n"));
    QByteArray out;
    if (format.encoding == DocumentFormat::Encoding::Utf8) {
        if (format.byteOrderMark) out = "\xEF\xBB\xBF";
        out += t.toUtf8();
    } else {
        out = cp1252::encode(t);
    }
    return out;
}

DocumentFormat NewDocumentFormat() {
    DocumentFormat f;
    f.encoding = DocumentFormat::Encoding::Utf8;
    f.crlf = true;
    return f;
}
