#pragma once
// The frameset text of a layout: the FRAMESET element with its nested sets, one FRAME line per frame
// and a NOFRAMES block that lists the frames' sources as links. Lines are joined by CR LF.
#include "assistants/frame_attributes.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace frameset {

// The attribute text of one frame: "scrolling=yes frameborder=0 marginwidth=0 marginheight=0" for an
// all-zero record; " noresize" is added for a frame that may not be resized.
QString AttributeText(const FrameAttributeRecord& a);

// layout 0 to 25; sources[k-1] is frame k's source box text; attributes[k] is frame k's record
// (element 0 unused). A source is trimmed of blanks and written with `&`, `<` (and `>` in the link text)
// as references. All or nothing: an unknown layout, or fewer sources or records than the layout
// has frames, gives the empty text.
QString frameset_text(int layout, const QStringList& sources, const std::vector<FrameAttributeRecord>& attributes);

} // namespace frameset
