#pragma once
// The meta-tag assistant's lines: one per ticked meta type, in the fixed order 0 to 9, each ending CR LF.
#include <QString>
#include <array>

namespace assistants {

constexpr int kMetaTypeCount = 10;
constexpr int kMetaEditorType = 8;
constexpr int kMetaCookieExpiry = 10; // the second field of the cookie type

struct MetaOptions {
    std::array<bool, kMetaTypeCount> ticked{};
    std::array<QString, kMetaTypeCount + 1> values; // index 10: the cookie's expiry
    QString seconds;                                // the refresh delay
};

QString meta_text(const MetaOptions& o);

} // namespace assistants
