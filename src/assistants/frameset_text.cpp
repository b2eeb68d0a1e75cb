/*
 * Builds a frameset's markup from a layout number, one source per frame and one attribute record
 * per frame. The outer FRAMESET opens at indent 4, its own frames stand at 8, and nested sets open
 * and close at 8 with their frames at 12. A NOFRAMES block then links every source, and the outer
 * set closes last. Frames are taken in the order frame_layouts::Frames gives, so frame k pairs
 * source k - 1 with record k. The lines are joined with CRLF, with no line end after the last.
 */
#include "assistants/frameset_text.h"

#include "assistants/attribute_value.h"
#include "assistants/frame_layouts.h"
#include "platform/record_file.h"

namespace frameset {

namespace {

using frame_layouts::NoFramesStyle;

QString Blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// Example: indent 4, Rows, {20, 80} gives four blanks then <FRAMESET rows="20%, 80%">.
QString OpeningLine(int indent, frame_layouts::Split split, const std::vector<int>& sizes) {
    const QString word = split == frame_layouts::Split::Rows ? QStringLiteral("rows") : QStringLiteral("cols");
    return Blanks(indent) + QStringLiteral("<FRAMESET ") + word + QStringLiteral("=\"") +
           frame_layouts::SizesText(sizes) + QStringLiteral("\">");
}

struct Frame {
    QString name;
    QString source;
    QString attributes;
};

QString FrameLine(int indent, const Frame& f) {
    // Only the source is escaped; the name comes from the word table, and the attributes come from
    // AttributeText.
    return Blanks(indent) + QStringLiteral("<FRAME name=\"") + f.name + QStringLiteral("\" src=\"") +
           assistants::QuotedAttributeText(f.source) + QStringLiteral("\" ") + f.attributes + QLatin1Char('>');
}

// Style C indents the block 8 instead of 4. B and D put a trailing blank after the NOFRAMES and UL
// opening lines, while A puts one after the P line and the closing UL line. A and B indent entries
// by 12, C and D by 16.
QStringList NoFramesBlock(NoFramesStyle style, const std::vector<Frame>& frames) {
    const bool inner = style == NoFramesStyle::C;
    const int base = inner ? 8 : 4;
    const bool blankAfterOpen = style == NoFramesStyle::B || style == NoFramesStyle::D;
    QStringList lines;
    lines << Blanks(base) + QStringLiteral("<NOFRAMES>") + (blankAfterOpen ? QStringLiteral(" ") : QString());
    lines << Blanks(base + 4) + QStringLiteral("<P>This frameset document contains:") +
                 (style == NoFramesStyle::A ? QStringLiteral(" ") : QString());
    lines << Blanks(base + 4) + QStringLiteral("<UL>") + (blankAfterOpen ? QStringLiteral(" ") : QString());
    const int entryIndent = (style == NoFramesStyle::A || style == NoFramesStyle::B) ? 12 : 16;
    for (size_t i = 0; i < frames.size(); ++i) {
        QString ending;
        switch (style) {
        // Only A's first entry has a trailing blank; C and D end each entry with </A> alone.
        case NoFramesStyle::A:
            ending = i == 0 ? QStringLiteral("</A></LI> ") : QStringLiteral("</A></LI>");
            break;
        case NoFramesStyle::B:
            ending = QStringLiteral("</A></LI>");
            break;
        case NoFramesStyle::C:
        case NoFramesStyle::D:
            ending = QStringLiteral("</A>");
            break;
        }
        lines << Blanks(entryIndent) + QStringLiteral("<LI><A href=\"") +
                     assistants::QuotedAttributeText(frames[i].source) + QStringLiteral("\">") +
                     assistants::ContentText(frames[i].source) + ending;
    }
    lines << Blanks(base + 4) + QStringLiteral("</UL>") + (style == NoFramesStyle::A ? QStringLiteral(" ") : QString());
    lines << Blanks(base) + QStringLiteral("</NOFRAMES>");
    return lines;
}

} // namespace

QString AttributeText(const FrameAttributeRecord& a) {
    QString t;
    // Any value other than 1 or 2 writes scrolling=yes.
    switch (a.Scrolling) {
    case 1:
        t = QStringLiteral("scrolling=no");
        break;
    case 2:
        t = QStringLiteral("scrolling=auto");
        break;
    default:
        t = QStringLiteral("scrolling=yes");
        break;
    }
    // A ticked "Draw Frameborder" draws the border.
    t += a.Border == 1 ? QStringLiteral(" frameborder=1") : QStringLiteral(" frameborder=0");
    t += QStringLiteral(" marginwidth=") + QString::number(a.MarginWidth);
    t += QStringLiteral(" marginheight=") + QString::number(a.MarginHeight);
    // Example: Scrolling 0, Resize 1, Border 1, margins 10 and 5 give "scrolling=yes frameborder=1
    // marginwidth=10 marginheight=5 noresize".
    if (a.Resize == 1) t += QStringLiteral(" noresize");
    return t;
}

QString frameset_text(int layout, const QStringList& sources, const std::vector<FrameAttributeRecord>& attributes) {
    const frame_layouts::Layout* l = frame_layouts::Find(layout);
    if (!l) return QString();
    const std::vector<frame_layouts::Word> words = frame_layouts::Frames(layout);
    const size_t n = words.size();
    // Attributes need n + 1 elements because element 0 is unused. An unknown layout or too few
    // sources or records gives an empty string instead of an out-of-range read.
    if (static_cast<size_t>(sources.size()) < n || attributes.size() < n + 1) return QString();

    std::vector<Frame> frames;
    for (size_t k = 1; k <= n; ++k)
        frames.push_back({frame_layouts::FrameName(words[k - 1]), TrimBlanks(sources[static_cast<qsizetype>(k - 1)]),
                          AttributeText(attributes[k])});

    QStringList lines;
    lines << OpeningLine(4, l->split, l->sizes);
    // One running index consumes the frames in Frames order, whether a frame stands alone or
    // inside a nested set, so each FRAME line gets its own name, source and record.
    size_t next = 0;
    for (const frame_layouts::Member& m : l->members) {
        if (!m.isInner) {
            lines << FrameLine(8, frames[next++]);
            continue;
        }
        lines << OpeningLine(8, m.inner.split, m.inner.sizes);
        for (size_t i = 0; i < m.inner.frames.size(); ++i)
            lines << FrameLine(12, frames[next++]);
        lines << Blanks(8) + QStringLiteral("</FRAMESET>");
    }
    // NOFRAMES may stand only inside a FRAMESET, so every style closes the outer set after it.
    lines << NoFramesBlock(l->style, frames);
    lines << Blanks(4) + QStringLiteral("</FRAMESET>");
    // Joined with CRLF and no final line end.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace frameset
