// The image assistant's tag: source, dimension, border and alternative-text forms, and the caption of
// the "Normal Sized" option.
#include "assistants/image_text.h"
#include "html_validator.h"
#include "typed_markup.h"

#include <QtTest>

using assistants::ImageOptions;
// Lets ImageOptions travel as a data-driven test column.
Q_DECLARE_METATYPE(ImageOptions)

namespace {

// Turning normalSized off makes the tag use the typed height and width instead of a measured size.
ImageOptions Typed(const QString& height, const QString& width, bool percent) {
    ImageOptions o;
    o.source = QStringLiteral("a.png");
    o.normalSized = false;
    o.heightText = height;
    o.widthText = width;
    o.percent = percent;
    return o;
}

} // namespace

class tst_image_text : public QObject {
    Q_OBJECT

private slots:
    // Height is written before width. A measured 183 by 193 becomes height="193" width="183". The
    // source's surrounding blanks are trimmed.
    void tag_data() {
        QTest::addColumn<ImageOptions>("options");
        QTest::addColumn<QString>("tag");
        ImageOptions o;
        o.source = QStringLiteral(" /pics/logo.png ");
        o.measured = QSize(183, 193);
        QTest::newRow("normal sized, measured")
            << o << "<img src=\"/pics/logo.png\" height=\"193\" width=\"183\" border=0>";
        o.measured.reset();
        QTest::newRow("normal sized, nothing measured") << o << "<img src=\"/pics/logo.png\" border=0>";
        QTest::newRow("typed pixel") << Typed("50", "30", false)
                                     << "<img src=\"a.png\" height=\"50\" width=\"30\" border=0>";
        QTest::newRow("typed percent") << Typed("50", "30", true)
                                       << "<img src=\"a.png\" height=\"50%\" width=\"30%\" border=0>";
        // Text that is not a number gives 0. A number with blanks around it is trimmed and kept.
        QTest::newRow("height abc") << Typed("abc", " 7 ", false)
                                    << "<img src=\"a.png\" height=\"0\" width=\"7\" border=0>";
        // Digits followed by letters are not read as their leading number. An empty field also
        // gives 0.
        QTest::newRow("digits then letters")
            << Typed("12px", "", false) << "<img src=\"a.png\" height=\"0\" width=\"0\" border=0>";
        // 2.5 rounds to the even 2. A negative value is written as it is.
        QTest::newRow("halves to even, negative")
            << Typed("2.5", "-4", false) << "<img src=\"a.png\" height=\"2\" width=\"-4\" border=0>";
        // 2147483648 is one past the largest 32-bit int and gives 0. 2147483647 itself is kept.
        QTest::newRow("beyond 32 bits") << Typed("2147483648", "2147483647", false)
                                        << "<img src=\"a.png\" height=\"0\" width=\"2147483647\" border=0>";
        // Resetting to the defaults gives a border that is not thick, which writes border=0.
        o = {};
        o.source = QStringLiteral("b.gif");
        o.borderThick = true;
        o.borderText = QStringLiteral(" 3 ");
        QTest::newRow("border thick 3") << o << "<img src=\"b.gif\" border=3>";
        // A thick border with a blank field leaves out the border attribute entirely.
        o.borderText = QStringLiteral("  ");
        o.altText = QStringLiteral("Logo");
        QTest::newRow("border thick, empty field") << o << "<img src=\"b.gif\" alt=\"Logo\">";
        o = {};
        o.source = QStringLiteral("b.gif");
        // Alternative text made only of blanks adds no alt attribute.
        o.altText = QStringLiteral("   ");
        QTest::newRow("alt of blanks") << o << "<img src=\"b.gif\" border=0>";
        o.altText = QStringLiteral("  Our logo ");
        QTest::newRow("alt trimmed") << o << "<img src=\"b.gif\" border=0 alt=\"Our logo\">";
        o.borderThick = true;
        // A border value that is not a plain unsigned number is quoted. Its quote mark becomes
        // &quot;.
        o.borderText = QStringLiteral("2 \"x");
        o.altText = QString();
        QTest::newRow("border not a number is quoted") << o << "<img src=\"b.gif\" border=\"2 &quot;x\">";
        o.borderText = QStringLiteral("2px");
        QTest::newRow("border with a unit is quoted") << o << "<img src=\"b.gif\" border=\"2px\">";
        o.borderText = QStringLiteral("-1");
        QTest::newRow("border with a sign is quoted") << o << "<img src=\"b.gif\" border=\"-1\">";
        o = {};
        o.source = QStringLiteral("b.gif");
        o.altText = QStringLiteral("say \"hi\"");
        QTest::newRow("quote in the alt text") << o << "<img src=\"b.gif\" border=0 alt=\"say &quot;hi&quot;\">";
        // In alt text, &, < and " become references, while > and ' stay as typed. "%1" comes out
        // literally.
        o.altText = QStringLiteral("a&b <c> 'd' %1");
        QTest::newRow("alt: markup and other characters")
            << o << "<img src=\"b.gif\" border=0 alt=\"a&amp;b &lt;c> 'd' %1\">";
        o = {};
        o.source = QStringLiteral("/tmp/say \"hi\".png");
        // In the source, a quote mark is percent-encoded as %22, and & and < become references.
        QTest::newRow("quote in the path") << o << "<img src=\"/tmp/say %22hi%22.png\" border=0>";
        o.source = QStringLiteral("/tmp/\"a\" & <b>.png");
        QTest::newRow("quote and markup in the path") << o << "<img src=\"/tmp/%22a%22 &amp; &lt;b>.png\" border=0>";
        o.source = QString();
        QTest::newRow("empty source") << o << "<img src=\"\" border=0>";
    }
    void tag() {
        QFETCH(ImageOptions, options);
        QFETCH(QString, tag);
        QCOMPARE(assistants::image_text(options), tag);
    }

    // The same typed name as source and alternative text: both carry it with `&` and `<` as references,
    // and the tag validates.
    void markupInSourceAndAlt_data() {
        // The shared rows supply the "typed" and "inAttribute" columns fetched below.
        typed_markup::AttributeRows();
    }
    void markupInSourceAndAlt() {
        QFETCH(QString, typed);
        QFETCH(QString, inAttribute);
        ImageOptions o;
        o.source = typed;
        o.altText = typed;
        const QString tag = assistants::image_text(o);
        QCOMPARE(tag, QStringLiteral("<img src=\"%1\" border=0 alt=\"%1\">").arg(inAttribute));
        // The tag is placed after <P> in a Transitional document. Any validator error fails the
        // row and is printed.
        const QString errors = html_validator::Errors(
            html_validator::Document(html_validator::DocType::Transitional, QStringLiteral("<P>") + tag));
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    }

    void normalSizedCaption() {
        // The measured caption puts two blanks before the parenthesis. It gives height before
        // width.
        QCOMPARE(assistants::NormalSizedCaption(QSize(640, 480)),
                 QStringLiteral("Normal Sized  (Height: 480 Width: 640)"));
        QCOMPARE(assistants::NormalSizedCaption(std::nullopt), QStringLiteral("Normal Sized"));
    }
};

QTEST_GUILESS_MAIN(tst_image_text)
#include "tst_image_text.moc"
