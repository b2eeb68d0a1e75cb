/*
 * Builds HTML 4.01 test documents and checks them with onsgmls. Document puts the body and head
 * into a minimal HTML, HEAD and TITLE frame behind DoctypeLine's declaration. Errors feeds the
 * finished text to onsgmls on standard input and returns what the validator writes to standard
 * error. The validator is pointed at the catalog and SGML declaration in the system's HTML 4.01
 * DTD folder.
 */
#include "html_validator.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace html_validator {

namespace {

const char* kDtdFolder = "/usr/share/sgml/html/dtd/4.01/";

} // namespace

QString DoctypeLine(DocType type) {
    switch (type) {
    case DocType::Strict:
        return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                              "\"http://www.w3.org/TR/html4/strict.dtd\">");
    case DocType::Transitional:
        return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                              "\"http://www.w3.org/TR/html4/loose.dtd\">");
    case DocType::Frameset:
        return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                              "\"http://www.w3.org/TR/html4/frameset.dtd\">");
    }
    // Reached only for a value outside the three enumerators, giving an empty declaration.
    return QString();
}

QString Document(DocType type, const QString& body, const QString& head) {
    // A frameset document gets no BODY wrapper, because its body text is the frameset element
    // itself.
    const QString open = type == DocType::Frameset ? QString() : QStringLiteral("<BODY>\n");
    const QString close = type == DocType::Frameset ? QString() : QStringLiteral("\n</BODY>");
    return DoctypeLine(type) + QStringLiteral("\n<HTML>\n<HEAD>\n<TITLE>Test</TITLE>\n") + head +
           QStringLiteral("</HEAD>\n") + open + body + close + QStringLiteral("\n</HTML>\n");
}

QString Errors(const QString& document) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Together with SP_ENCODING, this makes OpenSP read its input as UTF-8, matching the toUtf8
    // bytes written below.
    env.insert(QStringLiteral("SP_CHARSET_FIXED"), QStringLiteral("YES"));
    env.insert(QStringLiteral("SP_ENCODING"), QStringLiteral("UTF-8"));
    p.setProcessEnvironment(env);
    const QString dtd = QString::fromLatin1(kDtdFolder);
    // "<OSFD>0" is OpenSP's name for standard input.
    p.start(QStringLiteral("onsgmls"), {QStringLiteral("-s"), QStringLiteral("-c"), dtd + QStringLiteral("catalog"),
                                        dtd + QStringLiteral("HTML4.decl"), QStringLiteral("<OSFD>0")});
    // A validator that cannot start yields a non-empty message, so callers expecting an empty
    // result fail.
    if (!p.waitForStarted(10000))
        return QStringLiteral("onsgmls could not be started (scripts/setup installs opensp and sgml-data): ") +
               p.errorString();
    p.write(document.toUtf8());
    // Closing the channel marks the end of input; without it onsgmls would wait until the timeout.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        // Waits once more after kill so the ended process is collected before returning.
        p.waitForFinished();
        return QStringLiteral("onsgmls did not finish");
    }
    const QString errors = QString::fromUtf8(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit) return QStringLiteral("onsgmls crashed: ") + errors;
    // A non-zero exit with messages returns those messages, so the result is non-empty either way.
    if (p.exitCode() != 0 && errors.isEmpty()) return QStringLiteral("onsgmls failed without a message");
    return errors;
}

} // namespace html_validator
