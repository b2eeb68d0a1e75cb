#include "platform/document_text.h"

#include "platform/cp1252.h"

#include <QStringDecoder>

namespace {
bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)dec.decode(bytes);
    return !dec.hasError();
}
} // namespace

DecodedDocument DecodeDocument(const QByteArray& raw) {
    DecodedDocument out;
    QByteArray bytes = raw;
    if (bytes.startsWith("\xEF\xBB\xBF") && isValidUtf8(bytes.mid(3))) {
        out.format.byteOrderMark = true;
        bytes.remove(0, 3);
    }
    if (isValidUtf8(bytes)) {
        out.format.encoding = DocumentFormat::Encoding::Utf8;
        out.text = QString::fromUtf8(bytes);
    } else {
        out.format.encoding = DocumentFormat::Encoding::Windows1252;
        out.text = cp1252::decode(bytes);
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
