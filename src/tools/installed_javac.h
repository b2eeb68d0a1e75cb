#pragma once
// The Java compiler the installation names in its preferences: the javac found on PATH, links
// resolved, so that the preference keeps naming the compiler the build saw.
#include <QString>

namespace installed_javac {

// The resolved path of javac on PATH; "" when there is none, or when its path does not fit the
// preference's 500 single-byte characters.
QString Find();

} // namespace installed_javac
