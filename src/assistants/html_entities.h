#pragma once
// The names of the character entities that an HTML 4.01 document may refer to (&copy;, &Auml;, ...).
#include <QStringView>

namespace assistants {

// Whether name (without the & and ;) is one of them; exact case.
bool IsHtmlEntityName(QStringView name);

} // namespace assistants
