/*
 * Tells whether a name is an HTML 4.01 character entity by a binary search in a sorted table of
 * entity names fixed at compile time. The name is first narrowed to plain ASCII bytes and then
 * looked up with exact case.
 */
#include "assistants/html_entities.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace assistants {

namespace {

// The character entities of HTML 4.01 (Latin-1, symbols and special characters), in byte order for a
// binary search. Names are case-sensitive: "Auml" and "auml" are two characters, "AMP" is none.
constexpr std::array<std::string_view, 252> kEntityNames = {
    "AElig",   "Aacute", "Acirc",  "Agrave",  "Alpha",  "Aring",  "Atilde",  "Auml",   "Beta",   "Ccedil",   "Chi",
    "Dagger",  "Delta",  "ETH",    "Eacute",  "Ecirc",  "Egrave", "Epsilon", "Eta",    "Euml",   "Gamma",    "Iacute",
    "Icirc",   "Igrave", "Iota",   "Iuml",    "Kappa",  "Lambda", "Mu",      "Ntilde", "Nu",     "OElig",    "Oacute",
    "Ocirc",   "Ograve", "Omega",  "Omicron", "Oslash", "Otilde", "Ouml",    "Phi",    "Pi",     "Prime",    "Psi",
    "Rho",     "Scaron", "Sigma",  "THORN",   "Tau",    "Theta",  "Uacute",  "Ucirc",  "Ugrave", "Upsilon",  "Uuml",
    "Xi",      "Yacute", "Yuml",   "Zeta",    "aacute", "acirc",  "acute",   "aelig",  "agrave", "alefsym",  "alpha",
    "amp",     "and",    "ang",    "aring",   "asymp",  "atilde", "auml",    "bdquo",  "beta",   "brvbar",   "bull",
    "cap",     "ccedil", "cedil",  "cent",    "chi",    "circ",   "clubs",   "cong",   "copy",   "crarr",    "cup",
    "curren",  "dArr",   "dagger", "darr",    "deg",    "delta",  "diams",   "divide", "eacute", "ecirc",    "egrave",
    "empty",   "emsp",   "ensp",   "epsilon", "equiv",  "eta",    "eth",     "euml",   "euro",   "exist",    "fnof",
    "forall",  "frac12", "frac14", "frac34",  "frasl",  "gamma",  "ge",      "gt",     "hArr",   "harr",     "hearts",
    "hellip",  "iacute", "icirc",  "iexcl",   "igrave", "image",  "infin",   "int",    "iota",   "iquest",   "isin",
    "iuml",    "kappa",  "lArr",   "lambda",  "lang",   "laquo",  "larr",    "lceil",  "ldquo",  "le",       "lfloor",
    "lowast",  "loz",    "lrm",    "lsaquo",  "lsquo",  "lt",     "macr",    "mdash",  "micro",  "middot",   "minus",
    "mu",      "nabla",  "nbsp",   "ndash",   "ne",     "ni",     "not",     "notin",  "nsub",   "ntilde",   "nu",
    "oacute",  "ocirc",  "oelig",  "ograve",  "oline",  "omega",  "omicron", "oplus",  "or",     "ordf",     "ordm",
    "oslash",  "otilde", "otimes", "ouml",    "para",   "part",   "permil",  "perp",   "phi",    "pi",       "piv",
    "plusmn",  "pound",  "prime",  "prod",    "prop",   "psi",    "quot",    "rArr",   "radic",  "rang",     "raquo",
    "rarr",    "rceil",  "rdquo",  "real",    "reg",    "rfloor", "rho",     "rlm",    "rsaquo", "rsquo",    "sbquo",
    "scaron",  "sdot",   "sect",   "shy",     "sigma",  "sigmaf", "sim",     "spades", "sub",    "sube",     "sum",
    "sup",     "sup1",   "sup2",   "sup3",    "supe",   "szlig",  "tau",     "there4", "theta",  "thetasym", "thinsp",
    "thorn",   "tilde",  "times",  "trade",   "uArr",   "uacute", "uarr",    "ucirc",  "ugrave", "uml",      "upsih",
    "upsilon", "uuml",   "weierp", "xi",      "yacute", "yen",    "yuml",    "zeta",   "zwj",    "zwnj",
};
// The binary search below depends on this order, so an entry added out of byte order stops the
// build here.
static_assert(std::is_sorted(kEntityNames.begin(), kEntityNames.end()));

} // namespace

bool IsHtmlEntityName(QStringView name) {
    // The longest name in the table, "thetasym", has 8 characters, so an empty or longer name is
    // refused without a search.
    if (name.isEmpty() || name.size() > 8) return false;
    std::string buffer;
    for (QChar c : name) {
        // A character above ASCII cannot be in the table; the others are copied byte for byte into
        // a narrow string for the comparison.
        if (c.unicode() > 0x7F) return false;
        buffer += char(c.unicode());
    }
    // string_view compares bytes, so upper-case letters sort before lower-case, which is the
    // table's order; "copy" is found, while "Copy" and "COPY" are not.
    return std::binary_search(kEntityNames.begin(), kEntityNames.end(), std::string_view(buffer));
}

} // namespace assistants
