// The frameset text: every layout in its default state, the attribute parts, the source trimming and
// the all-or-nothing rule.
#include "assistants/frame_layouts.h"
#include "assistants/frameset_text.h"
#include "html_validator.h"
#include "typed_markup.h"

#include <QtTest>

namespace {

// Expected texts are written one line per line; "@" stands for the attribute text of an all-zero
// frame and "~" for a trailing blank that is part of the line.
QString Expand(const char* text) {
    // The raw-string rows open and close with a line break, and their four-space indentation is
    // kept as part of the expected text.
    QString s = QString::fromLatin1(text);
    // Dropping the first and last line break matches frameset_text, whose result neither starts
    // nor ends with a line break, as workedExample checks.
    if (s.startsWith(QLatin1Char('\n'))) s.remove(0, 1);
    if (s.endsWith(QLatin1Char('\n'))) s.chop(1);
    // The replacement text is exactly what the "all zero" row of attributeParts expects, so every
    // FRAME line of a default layout ends with it.
    s.replace(QLatin1Char('@'), QStringLiteral("scrolling=yes frameborder=0 marginwidth=0 marginheight=0"));
    // Without this swap, the expected lines would lack the trailing blanks that frameset_text
    // writes on certain lines, and the comparison would fail.
    s.replace(QLatin1Char('~'), QLatin1Char(' '));
    // Lines are compared with CRLF endings, the separator workedExample splits the output on.
    s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return s;
}

// Yields one default source per frame, in the order Frames returns, which is the order
// frameset_text pairs sources with frames.
QStringList DefaultSources(int layout) {
    QStringList out;
    for (frame_layouts::Word w : frame_layouts::Frames(layout))
        out << frame_layouts::DefaultSource(w);
    return out;
}

// Yields frames + 1 default-constructed records, which these tests treat as all zero. Frame k
// takes record k, so frames use records 1 to frames; workedExample sets record 2 for the second
// frame of layout 0.
std::vector<FrameAttributeRecord> Zero(int frames) {
    return std::vector<FrameAttributeRecord>(static_cast<size_t>(frames) + 1);
}

} // namespace

// Qt Test case for frameset_text and AttributeText: byte-exact text for layouts 0 to 25, each
// attribute rule, source trimming and escaping, the empty result on mismatched input, and
// validation of each layout.
class tst_frameset_text : public QObject {
    Q_OBJECT

private slots:
    void everyLayoutInItsDefaultState_data();
    void everyLayoutInItsDefaultState();
    void attributeParts_data();
    void attributeParts();
    void workedExample();
    void sourcesAreTrimmedOfBlanksOnly();
    void allOrNothing();
    void markupInSourcesIsWrittenAsReferences_data();
    void markupInSourcesIsWrittenAsReferences();
    void everyLayoutValidates_data();
    void everyLayoutValidates();
};

// One row per layout, 0 to 25, with its frame count and its full expected text. The whitespace
// differs from layout to layout (where trailing blanks fall, how deep NOFRAMES is indented,
// whether LI is closed), and every difference is compared exactly.
void tst_frameset_text::everyLayoutInItsDefaultState_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("expected");

    // Layout 0 is one level of rows, 20% and 80%. In the single-level rows layouts, the trailing
    // blank comes after "contains:", after the first LI and after </UL>.
    QTest::newRow("0") << 0 << 2 << Expand(R"(
    <FRAMESET rows="20%, 80%">
        <FRAME name="UpperFrame" src="UpperFrame.html" @>
        <FRAME name="BottomFrame" src="BottomFrame.html" @>
    <NOFRAMES>
        <P>This frameset document contains:~
        <UL>
            <LI><A href="UpperFrame.html">UpperFrame.html</A></LI>~
            <LI><A href="BottomFrame.html">BottomFrame.html</A></LI>
        </UL>~
    </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("1") << 1 << 3 << Expand(R"(
    <FRAMESET rows="20%, 60%, 20%">
        <FRAME name="UpperFrame" src="UpperFrame.html" @>
        <FRAME name="MiddleFrame" src="MiddleFrame.html" @>
        <FRAME name="BottomFrame" src="BottomFrame.html" @>
    <NOFRAMES>
        <P>This frameset document contains:~
        <UL>
            <LI><A href="UpperFrame.html">UpperFrame.html</A></LI>~
            <LI><A href="MiddleFrame.html">MiddleFrame.html</A></LI>
            <LI><A href="BottomFrame.html">BottomFrame.html</A></LI>
        </UL>~
    </NOFRAMES>
    </FRAMESET>
)");
    // The single-level cols layouts put their trailing blanks after <NOFRAMES> and after <UL>
    // instead.
    QTest::newRow("2") << 2 << 2 << Expand(R"(
    <FRAMESET cols="80%, 20%">
        <FRAME name="LeftFrame" src="LeftFrame.html" @>
        <FRAME name="RightFrame" src="RightFrame.html" @>
    <NOFRAMES>~
        <P>This frameset document contains:
        <UL>~
            <LI><A href="LeftFrame.html">LeftFrame.html</A></LI>
            <LI><A href="RightFrame.html">RightFrame.html</A></LI>
        </UL>
    </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("3") << 3 << 2 << Expand(R"(
    <FRAMESET cols="20%, 80%">
        <FRAME name="LeftFrame" src="LeftFrame.html" @>
        <FRAME name="RightFrame" src="RightFrame.html" @>
    <NOFRAMES>~
        <P>This frameset document contains:
        <UL>~
            <LI><A href="LeftFrame.html">LeftFrame.html</A></LI>
            <LI><A href="RightFrame.html">RightFrame.html</A></LI>
        </UL>
    </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("4") << 4 << 2 << Expand(R"(
    <FRAMESET rows="80%, 20%">
        <FRAME name="UpperFrame" src="UpperFrame.html" @>
        <FRAME name="BottomFrame" src="BottomFrame.html" @>
    <NOFRAMES>
        <P>This frameset document contains:~
        <UL>
            <LI><A href="UpperFrame.html">UpperFrame.html</A></LI>~
            <LI><A href="BottomFrame.html">BottomFrame.html</A></LI>
        </UL>~
    </NOFRAMES>
    </FRAMESET>
)");
    // A nested layout of this shape indents NOFRAMES one level into the outer FRAMESET, leaves its
    // LI elements unclosed, and has no trailing blanks.
    QTest::newRow("5") << 5 << 3 << Expand(R"(
    <FRAMESET rows="20%, 80%">
        <FRAME name="UpperFrame" src="UpperFrame.html" @>
        <FRAMESET cols="80%, 20%">
            <FRAME name="LeftFrame" src="LeftFrame.html" @>
            <FRAME name="RightFrame" src="RightFrame.html" @>
        </FRAMESET>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="UpperFrame.html">UpperFrame.html</A>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    // Three columns take the widths 20%, 60% and 20%, with MiddleFrame between left and right.
    QTest::newRow("6") << 6 << 3 << Expand(R"(
    <FRAMESET cols="20%, 60%, 20%">
        <FRAME name="LeftFrame" src="LeftFrame.html" @>
        <FRAME name="MiddleFrame" src="MiddleFrame.html" @>
        <FRAME name="RightFrame" src="RightFrame.html" @>
    <NOFRAMES>~
        <P>This frameset document contains:
        <UL>~
            <LI><A href="LeftFrame.html">LeftFrame.html</A></LI>
            <LI><A href="MiddleFrame.html">MiddleFrame.html</A></LI>
            <LI><A href="RightFrame.html">RightFrame.html</A></LI>
        </UL>
    </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("7") << 7 << 3 << Expand(R"(
    <FRAMESET rows="20%, 80%">
        <FRAME name="UpperFrame" src="UpperFrame.html" @>
        <FRAMESET cols="20%, 80%">
            <FRAME name="LeftFrame" src="LeftFrame.html" @>
            <FRAME name="RightFrame" src="RightFrame.html" @>
        </FRAMESET>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="UpperFrame.html">UpperFrame.html</A>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    // When the nested FRAMESET comes first, the NOFRAMES list still follows the order in which the
    // FRAME lines appear, here Left, Right, Bottom.
    QTest::newRow("8") << 8 << 3 << Expand(R"(
    <FRAMESET rows="80%, 20%">
        <FRAMESET cols="80%, 20%">
            <FRAME name="LeftFrame" src="LeftFrame.html" @>
            <FRAME name="RightFrame" src="RightFrame.html" @>
        </FRAMESET>
        <FRAME name="BottomFrame" src="BottomFrame.html" @>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
                <LI><A href="BottomFrame.html">BottomFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("9") << 9 << 3 << Expand(R"(
    <FRAMESET rows="80%, 20%">
        <FRAMESET cols="20%, 80%">
            <FRAME name="LeftFrame" src="LeftFrame.html" @>
            <FRAME name="RightFrame" src="RightFrame.html" @>
        </FRAMESET>
        <FRAME name="BottomFrame" src="BottomFrame.html" @>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
                <LI><A href="BottomFrame.html">BottomFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("10") << 10 << 4 << Expand(R"(
    <FRAMESET rows="20%, 80%">
        <FRAME name="UpperFrame" src="UpperFrame.html" @>
        <FRAMESET cols="20%, 60%, 20%">
            <FRAME name="LeftFrame" src="LeftFrame.html" @>
            <FRAME name="MiddleFrame" src="MiddleFrame.html" @>
            <FRAME name="RightFrame" src="RightFrame.html" @>
        </FRAMESET>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="UpperFrame.html">UpperFrame.html</A>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="MiddleFrame.html">MiddleFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("11") << 11 << 4 << Expand(R"(
    <FRAMESET rows="80%, 20%">
        <FRAMESET cols="20%, 60%, 20%">
            <FRAME name="LeftFrame" src="LeftFrame.html" @>
            <FRAME name="MiddleFrame" src="MiddleFrame.html" @>
            <FRAME name="RightFrame" src="RightFrame.html" @>
        </FRAMESET>
        <FRAME name="BottomFrame" src="BottomFrame.html" @>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="MiddleFrame.html">MiddleFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
                <LI><A href="BottomFrame.html">BottomFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("12") << 12 << 5 << Expand(R"(
    <FRAMESET rows="20%, 60%, 20%">
        <FRAME name="UpperFrame" src="UpperFrame.html" @>
        <FRAMESET cols="20%, 60%, 20%">
            <FRAME name="LeftFrame" src="LeftFrame.html" @>
            <FRAME name="MiddleFrame" src="MiddleFrame.html" @>
            <FRAME name="RightFrame" src="RightFrame.html" @>
        </FRAMESET>
        <FRAME name="BottomFrame" src="BottomFrame.html" @>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="UpperFrame.html">UpperFrame.html</A>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="MiddleFrame.html">MiddleFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
                <LI><A href="BottomFrame.html">BottomFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    // The list follows document order through the nesting: LeftFrame, then the three inner rows,
    // then RightFrame.
    QTest::newRow("13") << 13 << 5 << Expand(R"(
    <FRAMESET cols="20%, 60%, 20%">
        <FRAME name="LeftFrame" src="LeftFrame.html" @>
        <FRAMESET rows="20%, 60%, 20%">
            <FRAME name="UpperFrame" src="UpperFrame.html" @>
            <FRAME name="MiddleFrame" src="MiddleFrame.html" @>
            <FRAME name="BottomFrame" src="BottomFrame.html" @>
        </FRAMESET>
        <FRAME name="RightFrame" src="RightFrame.html" @>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="UpperFrame.html">UpperFrame.html</A>
                <LI><A href="MiddleFrame.html">MiddleFrame.html</A>
                <LI><A href="BottomFrame.html">BottomFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    // This nested layout keeps the outer-level NOFRAMES, the closed LI elements and the cols-style
    // trailing blanks, unlike layout 5.
    QTest::newRow("14") << 14 << 3 << Expand(R"(
    <FRAMESET cols="20%, 80%">
        <FRAME name="LeftFrame" src="LeftFrame.html" @>
        <FRAMESET rows="20%, 80%">
            <FRAME name="UpperFrame" src="UpperFrame.html" @>
            <FRAME name="BottomFrame" src="BottomFrame.html" @>
        </FRAMESET>
    <NOFRAMES>~
        <P>This frameset document contains:
        <UL>~
            <LI><A href="LeftFrame.html">LeftFrame.html</A></LI>
            <LI><A href="UpperFrame.html">UpperFrame.html</A></LI>
            <LI><A href="BottomFrame.html">BottomFrame.html</A></LI>
        </UL>
    </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("15") << 15 << 3 << Expand(R"(
    <FRAMESET cols="80%, 20%">
        <FRAMESET rows="20%, 80%">
            <FRAME name="UpperFrame" src="UpperFrame.html" @>
            <FRAME name="BottomFrame" src="BottomFrame.html" @>
        </FRAMESET>
        <FRAME name="RightFrame" src="RightFrame.html" @>
    <NOFRAMES>~
        <P>This frameset document contains:
        <UL>~
            <LI><A href="UpperFrame.html">UpperFrame.html</A></LI>
            <LI><A href="BottomFrame.html">BottomFrame.html</A></LI>
            <LI><A href="RightFrame.html">RightFrame.html</A></LI>
        </UL>
    </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("16") << 16 << 4 << Expand(R"(
    <FRAMESET cols="20%, 60%, 20%">
        <FRAME name="LeftFrame" src="LeftFrame.html" @>
        <FRAMESET rows="20%, 80%">
            <FRAME name="UpperFrame" src="UpperFrame.html" @>
            <FRAME name="BottomFrame" src="BottomFrame.html" @>
        </FRAMESET>
        <FRAME name="RightFrame" src="RightFrame.html" @>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="UpperFrame.html">UpperFrame.html</A>
                <LI><A href="BottomFrame.html">BottomFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("17") << 17 << 3 << Expand(R"(
    <FRAMESET cols="20%, 80%">
        <FRAME name="LeftFrame" src="LeftFrame.html" @>
        <FRAMESET rows="80%, 20%">
            <FRAME name="UpperFrame" src="UpperFrame.html" @>
            <FRAME name="BottomFrame" src="BottomFrame.html" @>
        </FRAMESET>
    <NOFRAMES>~
        <P>This frameset document contains:
        <UL>~
            <LI><A href="LeftFrame.html">LeftFrame.html</A></LI>
            <LI><A href="UpperFrame.html">UpperFrame.html</A></LI>
            <LI><A href="BottomFrame.html">BottomFrame.html</A></LI>
        </UL>
    </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("18") << 18 << 3 << Expand(R"(
    <FRAMESET cols="80%, 20%">
        <FRAMESET rows="80%, 20%">
            <FRAME name="UpperFrame" src="UpperFrame.html" @>
            <FRAME name="BottomFrame" src="BottomFrame.html" @>
        </FRAMESET>
        <FRAME name="RightFrame" src="RightFrame.html" @>
    <NOFRAMES>~
        <P>This frameset document contains:
        <UL>~
            <LI><A href="UpperFrame.html">UpperFrame.html</A></LI>
            <LI><A href="BottomFrame.html">BottomFrame.html</A></LI>
            <LI><A href="RightFrame.html">RightFrame.html</A></LI>
        </UL>
    </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("19") << 19 << 4 << Expand(R"(
    <FRAMESET cols="20%, 60%, 20%">
        <FRAME name="LeftFrame" src="LeftFrame.html" @>
        <FRAMESET rows="80%, 20%">
            <FRAME name="UpperFrame" src="UpperFrame.html" @>
            <FRAME name="BottomFrame" src="BottomFrame.html" @>
        </FRAMESET>
        <FRAME name="RightFrame" src="RightFrame.html" @>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="UpperFrame.html">UpperFrame.html</A>
                <LI><A href="BottomFrame.html">BottomFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    // Here the LI lines are indented sixteen spaces while NOFRAMES stays at four, and the LI
    // elements are unclosed.
    QTest::newRow("20") << 20 << 4 << Expand(R"(
    <FRAMESET cols="20%, 80%">
        <FRAME name="LeftFrame" src="LeftFrame.html" @>
        <FRAMESET rows="20%, 60%, 20%">
            <FRAME name="UpperFrame" src="UpperFrame.html" @>
            <FRAME name="MiddleFrame" src="MiddleFrame.html" @>
            <FRAME name="BottomFrame" src="BottomFrame.html" @>
        </FRAMESET>
    <NOFRAMES>~
        <P>This frameset document contains:
        <UL>~
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="UpperFrame.html">UpperFrame.html</A>
                <LI><A href="MiddleFrame.html">MiddleFrame.html</A>
                <LI><A href="BottomFrame.html">BottomFrame.html</A>
        </UL>
    </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("21") << 21 << 4 << Expand(R"(
    <FRAMESET cols="80%, 20%">
        <FRAMESET rows="20%, 60%, 20%">
            <FRAME name="UpperFrame" src="UpperFrame.html" @>
            <FRAME name="MiddleFrame" src="MiddleFrame.html" @>
            <FRAME name="BottomFrame" src="BottomFrame.html" @>
        </FRAMESET>
        <FRAME name="RightFrame" src="RightFrame.html" @>
    <NOFRAMES>~
        <P>This frameset document contains:
        <UL>~
                <LI><A href="UpperFrame.html">UpperFrame.html</A>
                <LI><A href="MiddleFrame.html">MiddleFrame.html</A>
                <LI><A href="BottomFrame.html">BottomFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
        </UL>
    </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("22") << 22 << 4 << Expand(R"(
    <FRAMESET rows="20%, 60%, 20%">
        <FRAME name="UpperFrame" src="UpperFrame.html" @>
        <FRAMESET cols="20%, 80%">
            <FRAME name="LeftFrame" src="LeftFrame.html" @>
            <FRAME name="RightFrame" src="RightFrame.html" @>
        </FRAMESET>
        <FRAME name="BottomFrame" src="BottomFrame.html" @>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="UpperFrame.html">UpperFrame.html</A>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
                <LI><A href="BottomFrame.html">BottomFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    QTest::newRow("23") << 23 << 4 << Expand(R"(
    <FRAMESET rows="20%, 60%, 20%">
        <FRAME name="UpperFrame" src="UpperFrame.html" @>
        <FRAMESET cols="80%, 20%">
            <FRAME name="LeftFrame" src="LeftFrame.html" @>
            <FRAME name="RightFrame" src="RightFrame.html" @>
        </FRAMESET>
        <FRAME name="BottomFrame" src="BottomFrame.html" @>
        <NOFRAMES>
            <P>This frameset document contains:
            <UL>
                <LI><A href="UpperFrame.html">UpperFrame.html</A>
                <LI><A href="LeftFrame.html">LeftFrame.html</A>
                <LI><A href="RightFrame.html">RightFrame.html</A>
                <LI><A href="BottomFrame.html">BottomFrame.html</A>
            </UL>
        </NOFRAMES>
    </FRAMESET>
)");
    // Layout 24 is the one case with two nested framesets and even 50% splits; its four frames
    // have compound names.
    QTest::newRow("24") << 24 << 4 << Expand(R"(
    <FRAMESET rows="50%, 50%">
        <FRAMESET cols="50%, 50%">
            <FRAME name="UpperLeftFrame" src="UpperLeftFrame.html" @>
            <FRAME name="UpperRightFrame" src="UpperRightFrame.html" @>
        </FRAMESET>
        <FRAMESET cols="50%, 50%">
            <FRAME name="BottomLeftFrame" src="BottomLeftFrame.html" @>
            <FRAME name="BottomRightFrame" src="BottomRightFrame.html" @>
        </FRAMESET>
    <NOFRAMES>~
        <P>This frameset document contains:
        <UL>~
                <LI><A href="UpperLeftFrame.html">UpperLeftFrame.html</A>
                <LI><A href="UpperRightFrame.html">UpperRightFrame.html</A>
                <LI><A href="BottomLeftFrame.html">BottomLeftFrame.html</A>
                <LI><A href="BottomRightFrame.html">BottomRightFrame.html</A>
        </UL>
    </NOFRAMES>
    </FRAMESET>
)");
    // Layout 25 has a single frame at rows="100%", and it keeps the rows-style trailing blanks
    // even with only one list entry.
    QTest::newRow("25") << 25 << 1 << Expand(R"(
    <FRAMESET rows="100%">
        <FRAME name="MainFrame" src="MainFrame.html" @>
    <NOFRAMES>
        <P>This frameset document contains:~
        <UL>
            <LI><A href="MainFrame.html">MainFrame.html</A></LI>~
        </UL>~
    </NOFRAMES>
    </FRAMESET>
)");
}

void tst_frameset_text::everyLayoutInItsDefaultState() {
    QFETCH(int, layout);
    QFETCH(int, frames);
    QFETCH(QString, expected);
    // Checks that FrameCount agrees with the row first, so a layout with the wrong count fails
    // here before the longer text comparison.
    QCOMPARE(frame_layouts::FrameCount(layout), frames);
    QCOMPARE(frameset::frameset_text(layout, DefaultSources(layout), Zero(frames)), expected);
}

// Each column sets one int16_t field of a FrameAttributeRecord. Scrolling 0, 1 and 2 give yes, no
// and auto; Border 1 gives frameborder=1; the margins are written as signed decimals; Resize 1
// adds noresize. The values are unquoted and always appear in the same order.
void tst_frameset_text::attributeParts_data() {
    QTest::addColumn<int>("scrolling");
    QTest::addColumn<int>("resize");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("marginWidth");
    QTest::addColumn<int>("marginHeight");
    QTest::addColumn<QString>("expected");

    QTest::newRow("all zero") << 0 << 0 << 0 << 0 << 0 << "scrolling=yes frameborder=0 marginwidth=0 marginheight=0";
    QTest::newRow("scrolling no") << 1 << 0 << 0 << 0 << 0 << "scrolling=no frameborder=0 marginwidth=0 marginheight=0";
    QTest::newRow("scrolling auto") << 2 << 0 << 0 << 0 << 0
                                    << "scrolling=auto frameborder=0 marginwidth=0 marginheight=0";
    // A ticked "Draw Frameborder" draws the border.
    QTest::newRow("border ticked") << 0 << 0 << 1 << 0 << 0
                                   << "scrolling=yes frameborder=1 marginwidth=0 marginheight=0";
    QTest::newRow("margins") << 0 << 0 << 0 << 25 << 12 << "scrolling=yes frameborder=0 marginwidth=25 marginheight=12";
    // Margins are not clamped: -32768, the lowest int16_t, comes out as typed.
    QTest::newRow("negative margins") << 0 << 0 << 0 << -3 << -32768
                                      << "scrolling=yes frameborder=0 marginwidth=-3 marginheight=-32768";
    // noresize is a bare attribute and comes last.
    QTest::newRow("no resize") << 0 << 1 << 0 << 0 << 0
                               << "scrolling=yes frameborder=0 marginwidth=0 marginheight=0 noresize";
}

void tst_frameset_text::attributeParts() {
    QFETCH(int, scrolling);
    QFETCH(int, resize);
    QFETCH(int, border);
    QFETCH(int, marginWidth);
    QFETCH(int, marginHeight);
    QFETCH(QString, expected);
    FrameAttributeRecord a;
    // The int columns are narrowed to the record's int16_t fields; every value in the rows fits.
    a.Scrolling = static_cast<int16_t>(scrolling);
    a.Resize = static_cast<int16_t>(resize);
    a.Border = static_cast<int16_t>(border);
    a.MarginWidth = static_cast<int16_t>(marginWidth);
    a.MarginHeight = static_cast<int16_t>(marginHeight);
    // AttributeText returns only the attribute part; frameset_text wraps it in the FRAME tag after
    // name and src.
    QCOMPARE(frameset::AttributeText(a), expected);
}

// Layout 0, frame 1 all zero, frame 2 scrolling auto, border ticked, margins 10 and 5, not resizable.
void tst_frameset_text::workedExample() {
    // Three records: index 2 belongs to BottomFrame, the second frame, and index 1 stays all zero
    // for UpperFrame.
    std::vector<FrameAttributeRecord> attrs = Zero(2);
    attrs[2].Scrolling = 2;
    attrs[2].Border = 1;
    attrs[2].MarginWidth = 10;
    attrs[2].MarginHeight = 5;
    attrs[2].Resize = 1;
    const QString text = frameset::frameset_text(0, {"UpperFrame.html", "BottomFrame.html"}, attrs);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Layout 0 has 11 lines: FRAMESET, two FRAMEs, NOFRAMES, P, UL, two LIs, /UL, /NOFRAMES,
    // /FRAMESET.
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.at(3), QStringLiteral("    <NOFRAMES>"));
    QCOMPARE(lines.at(10), QStringLiteral("    </FRAMESET>"));
    // With Scrolling 2, Border 1, margins 10 and 5 and Resize 1, the result is auto,
    // frameborder=1, the two margins in width-then-height order, and noresize just before `>`.
    QCOMPARE(lines.at(2), QStringLiteral("        <FRAME name=\"BottomFrame\" src=\"BottomFrame.html\" scrolling=auto "
                                         "frameborder=1 marginwidth=10 marginheight=5 noresize>"));
    // Changing frame 2's record leaves frame 1's line untouched.
    QCOMPARE(lines.at(1), QStringLiteral("        <FRAME name=\"UpperFrame\" src=\"UpperFrame.html\" scrolling=yes "
                                         "frameborder=0 marginwidth=0 marginheight=0>"));
    // No line break opens or closes the text, so a caller embedding it must add its own.
    QVERIFY(!text.startsWith(QLatin1Char('\r')) && !text.endsWith(QLatin1Char('\n')));
    // Ten separators join eleven lines, so no bare CR or LF is left over.
    QCOMPARE(text.count(QStringLiteral("\r\n")), 10);
}

void tst_frameset_text::sourcesAreTrimmedOfBlanksOnly() {
    // Only spaces are trimmed. In "  my page.html \t  ", the two trailing spaces go, the tab stops
    // the trimming, and the space before the tab stays.
    const QString text = frameset::frameset_text(25, {"  my page.html \t  "}, Zero(1));
    // Blanks around the name go, the inner blank and the tab (no blank) stay, in all three places.
    QVERIFY(text.contains(QStringLiteral("src=\"my page.html \t\" scrolling")));
    // The trimmed name is used the same way as href and as link text, and blanks and tabs are
    // written without escaping.
    QVERIFY(text.contains(QStringLiteral("<LI><A href=\"my page.html \t\">my page.html \t</A></LI> ")));
    // A source of blanks alone trims to an empty name and still yields a full frameset with empty
    // src and href; it is not treated as missing.
    const QString empty = frameset::frameset_text(25, {"   "}, Zero(1));
    QVERIFY(empty.contains(QStringLiteral("src=\"\" scrolling")));
    QVERIFY(empty.contains(QStringLiteral("<LI><A href=\"\"></A></LI> ")));
}

void tst_frameset_text::allOrNothing() {
    // Layouts run from 0 to 25, and a number outside that range gives an empty result even when
    // records are supplied.
    QCOMPARE(frameset::frameset_text(-1, {}, Zero(5)), QString());
    QCOMPARE(frameset::frameset_text(26, DefaultSources(0), Zero(5)), QString());
    // A frame without its source box or its record: no partial frameset.
    QCOMPARE(frameset::frameset_text(12, DefaultSources(12).mid(0, 4), Zero(5)), QString());
    // Zero(4) holds records 0 to 4, so frame 5 has no record.
    QCOMPARE(frameset::frameset_text(12, DefaultSources(12), Zero(4)), QString());
    // More records than frames are allowed and unused.
    QCOMPARE(frameset::frameset_text(0, DefaultSources(0), Zero(5)),
             frameset::frameset_text(0, DefaultSources(0), Zero(2)));
}

// The source goes into the FRAME's src, the list entry's href and the entry's link text.
void tst_frameset_text::markupInSourcesIsWrittenAsReferences_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("inAttribute");
    QTest::addColumn<QString>("inContent");
    for (const typed_markup::Name& n : typed_markup::Names())
        QTest::newRow(n.label) << n.typed << n.inAttribute << n.inContent;
    QTest::newRow("quote") << "a\"b.html"
                           << "a&quot;b.html"
                           << "a\"b.html";
}

void tst_frameset_text::markupInSourcesIsWrittenAsReferences() {
    QFETCH(QString, source);
    QFETCH(QString, inAttribute);
    QFETCH(QString, inContent);
    const QStringList lines = frameset::frameset_text(25, {QStringLiteral("  ") + source}, Zero(1)).split("\r\n");
    QCOMPARE(lines.at(1), QStringLiteral("        <FRAME name=\"MainFrame\" src=\"%1\" scrolling=yes frameborder=0 "
                                         "marginwidth=0 marginheight=0>")
                              .arg(inAttribute));
    // href takes the attribute form and the link text the content form, followed by the rows-style
    // trailing blank.
    QCOMPARE(lines.at(5), QStringLiteral("            <LI><A href=\"%1\">%2</A></LI> ").arg(inAttribute, inContent));
}

// Each layout in a Frameset document: with its default sources, with names holding a double quote, and
// with names holding `&`, `<`, `>` and references (frame k of layout l takes typed name l + k, so the
// names meet every kind of line).
void tst_frameset_text::everyLayoutValidates_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<QStringList>("sources");
    const std::vector<typed_markup::Name>& names = typed_markup::Names();
    for (int layout = 0; layout <= 25; ++layout) {
        const QStringList defaults = DefaultSources(layout);
        QStringList quoted;
        QStringList marked;
        for (qsizetype k = 0; k < defaults.size(); ++k) {
            quoted << QStringLiteral("say \"hi\" ") + defaults[k];
            // The index wraps around the table; for example, frame 1 of layout 3 takes entry 4
            // modulo the table size, so neighbouring layouts shift which names land on which kind
            // of line.
            marked << names[static_cast<size_t>(layout + k) % names.size()].typed;
        }
        QTest::addRow("%d", layout) << layout << defaults;
        QTest::addRow("%d with a quote", layout) << layout << quoted;
        QTest::addRow("%d with markup characters", layout) << layout << marked;
    }
    QTest::newRow("0 with a&b.html and a<b.html") << 0 << QStringList{"a&b.html", "a<b.html"};
}

void tst_frameset_text::everyLayoutValidates() {
    QFETCH(int, layout);
    QFETCH(QStringList, sources);
    // The generated rows supply one source per frame, so Zero gives exactly the records needed.
    std::vector<FrameAttributeRecord> attrs = Zero(static_cast<int>(sources.size()));
    // The last record, the one for the last frame, gets noresize, auto scrolling and a margin, so
    // each validated document also holds a non-default FRAME line.
    attrs.back().Resize = 1;
    attrs.back().Scrolling = 2;
    attrs.back().MarginWidth = 12;
    const QString text = frameset::frameset_text(layout, sources, attrs);
    // A non-empty result confirms that the sources and records matched the layout; otherwise the
    // all-or-nothing rule would have returned an empty result.
    QVERIFY(!text.isEmpty());
    // FRAMESET is only allowed under the Frameset doctype, unlike the Strict doctype used for
    // attribute text.
    const QString errors = html_validator::Errors(html_validator::Document(html_validator::DocType::Frameset, text));
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

// Neither the text nor the validator needs a GUI, so a core application is enough.
QTEST_GUILESS_MAIN(tst_frameset_text)
#include "tst_frameset_text.moc"
