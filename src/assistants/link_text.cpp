/*
 * Builds the example anchor for a link type from a fixed table of target and text pairs.
 */
#include "assistants/link_text.h"

#include <array>

namespace assistants {

QString link_text(int linkType) {
    struct Example {
        const char* target;
        const char* text;
    };
    // Hosts and addresses under names reserved for examples, so a copied example points nowhere real.
    static constexpr std::array<Example, kLinkTypeCount> examples = {{
        {"http://www.example.com", "Be welcomed to Halvecrest Laboratories Websites"},
        {"ftp://ftp.example.com", "Halvecrest Laboratories FTP-Site"},
        {"gopher://gopher.example.org:60/1", "Link to Halvecrest Laboratories Gopher"},
        {"telnet://helios.intranet.invalid", "Link to Helios, Halvecrest Laboratories intranet server"},
        {"mailto:contact@example.com", "Mail to the Halvecrest Laboratories Contact Team"},
        {"file://localhost/C:/directory/start.html", "Halvecrest Laboratories Start Page"},
    }};
    // The range is checked before indexing, so a type outside 0 to 5 gives an empty string.
    if (linkType < 0 || linkType >= kLinkTypeCount) return {};
    const Example& e = examples[linkType];
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(e.target), QLatin1String(e.text));
}

} // namespace assistants
