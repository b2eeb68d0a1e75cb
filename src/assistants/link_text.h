#pragma once
// The link assistant's example anchors, one per link type.
#include <QString>

namespace assistants {

constexpr int kLinkTypeCount = 6;

// The example anchor of link type 0 (web) to 5 (local file); "" for any other type.
QString link_text(int linkType);

} // namespace assistants
