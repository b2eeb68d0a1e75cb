/*
 * Builds the starting text of each new-document kind as a list of lines joined by CR LF. The three
 * HTML 4.01 kinds share one page skeleton and differ only in their document type line, the applet
 * page puts an applet block into the frameset skeleton, and the Java kind is a class skeleton
 * stamped with a date. Today() supplies that date from the system clock unless SetTodayForTests
 * has fixed a valid one.
 */
#include "editor/templates.h"

#include <QLocale>
#include <QStringList>

namespace templates {

namespace {

// Invalid until a test sets it, so Today() falls back to the system date; setting an invalid date
// again restores that fallback.
QDate g_fixedToday;

const QString kTab = QStringLiteral("\t");
// Every template is joined with this, so new documents start with CR LF line ends and have no line
// end after the last line.
const QString kLineEnd = QStringLiteral("\r\n");

QString DocType(const QString& publicId, const QString& dtd) {
    // %1 takes the public identifier and %2 the DTD's file name under the W3C path, e.g.
    // strict.dtd for the strict kind.
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"%1\" \"http://www.w3.org/TR/html40/%2\">").arg(publicId, dtd);
}

// The head of every HTML page: document type, html, head and the opening body tag (lines 1 to 9).
QStringList PageHead(const QString& docType) {
    return {docType,
            QStringLiteral("<html>"),
            kTab + QStringLiteral("<head>"),
            kTab + kTab +
                QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
            kTab + kTab +
                QStringLiteral("<meta name=\"GENERATOR\" content=\"halvecrest laboratories glyphweaver - markup "
                               "language development system v1.100\">"),
            QString(),
            kTab + kTab + QStringLiteral("<title>####Insert site title####</title>"),
            kTab + QStringLiteral("</head>"),
            kTab + QStringLiteral("<body>")};
}

QStringList EmptyPage(const QString& docType) {
    // Nine head lines, then an empty line, the closing body tag and the closing html tag: twelve
    // lines, with the empty tenth line standing between the body tags.
    QStringList lines = PageHead(docType);
    lines << QString() << kTab + QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

QString FramesetDocType() {
    return DocType(QStringLiteral("-//W3C//DTD HTML 4.01 Frameset//EN"), QStringLiteral("frameset.dtd"));
}

QStringList AppletPage() {
    // The applet page always carries the frameset document type; its applet lines are indented by
    // a tab and four spaces, deeper than the body tag.
    QStringList lines = PageHead(FramesetDocType());
    const QString indent = kTab + QStringLiteral("    ");
    lines << QString()
          << indent + QStringLiteral("<!-- NOTE: #### is only a place holder and must be replaced at all by the value "
                                     "of the special data -->")
          << indent + QStringLiteral("<applet code=\"####YourClass.class####\" width=####AppletWidth#### "
                                     "height=####AppletHeight####>")
          << QString() << indent + QStringLiteral("</applet>") << QString() << kTab + QStringLiteral("</body>")
          << QStringLiteral("</html>");
    return lines;
}

QStringList JavaClass(const QDate& today) {
    // The date line uses the system locale's short format, so the same date can read differently
    // on different machines.
    return {QStringLiteral("/**"),
            QStringLiteral("*  Filename:    <unsaved>"),
            QStringLiteral("*  Date:        ") + QLocale::system().toString(today, QLocale::ShortFormat),
            QStringLiteral("*  Version:     "),
            QStringLiteral("*  Author:      "),
            QStringLiteral("*  Description: "),
            QStringLiteral("*               "),
            QStringLiteral("*  Generator:   halvecrest laboratories glyphweaver - markup language development system "),
            QStringLiteral("*/"),
            QString(),
            QStringLiteral("import java.*;"),
            QString(),
            QStringLiteral("public class <unsaved> {"),
            QStringLiteral("    public static void main(String argv[]) {"),
            QStringLiteral("        "),
            QStringLiteral("    }"),
            QStringLiteral("}")};
}

} // namespace

QString Template(int kind, const QDate& today) {
    // BlankPage has no case of its own, so it falls to the default together with any number
    // outside the enum.
    switch (kind) {
    case Html401Strict:
        return EmptyPage(DocType(QStringLiteral("-//W3C//DTD HTML 4.01//EN"), QStringLiteral("strict.dtd")))
            .join(kLineEnd);
    case Html401Transitional:
        return EmptyPage(DocType(QStringLiteral("-//W3C//DTD HTML 4.01 Transitional//EN"), QStringLiteral("loose.dtd")))
            .join(kLineEnd);
    case Html401Frameset:
        return EmptyPage(FramesetDocType()).join(kLineEnd);
    case JavaAppletPage:
        return AppletPage().join(kLineEnd);
    case Java:
        return JavaClass(today).join(kLineEnd);
    default:
        return QString();
    }
}

QDate Today() {
    return g_fixedToday.isValid() ? g_fixedToday : QDate::currentDate();
}

void SetTodayForTests(const QDate& date) {
    g_fixedToday = date;
}

} // namespace templates
