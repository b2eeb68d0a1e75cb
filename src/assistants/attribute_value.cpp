#include "assistants/attribute_value.h"

namespace assistants {

QString QuotedAttributeText(const QString& text) {
    QString out = text;
    out.replace(u'"', QStringLiteral("&quot;"));
    return out;
}

} // namespace assistants
