#pragma once
// Validation of HTML 4.01 text with OpenSP's onsgmls (Debian packages opensp and sgml-data) against the
// W3C's own DTDs, so generated and shipped HTML is checked by the rules a validator applies.
#include <QString>

namespace html_validator {

enum class DocType { Strict, Transitional, Frameset };

// The document type declaration line of a type.
QString DoctypeLine(DocType type);

// A whole document: the declaration, a head with a title and then head, then body (for Frameset: the
// frameset itself).
QString Document(DocType type, const QString& body, const QString& head = QString());

// The validator's error lines for a whole document, empty when it is valid. When onsgmls cannot be
// started the result says so, so a missing validator fails rather than passes.
QString Errors(const QString& document);

} // namespace html_validator
