#pragma once
// How a document's bytes become the editor's text and back, byte for byte: valid UTF-8 stays UTF-8
// (a byte-order mark is kept), anything else is Windows-1252; CR LF or LF line ends are kept as read.
#include <QByteArray>
#include <QString>

struct DocumentFormat {
    enum class Encoding { Utf8, Windows1252 };
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    bool crlf = false; // line ends are CR LF (else LF)
};

struct DecodedDocument {
    QString text; // line ends as a single "\n"
    DocumentFormat format;
};

DecodedDocument DecodeDocument(const QByteArray& bytes);
// The editor's text ("\n" line ends) back to bytes in the document's own form.
QByteArray EncodeDocument(const QString& text, const DocumentFormat& format);

// The format a new document is written in: UTF-8 without mark, CR LF line ends.
DocumentFormat NewDocumentFormat();
