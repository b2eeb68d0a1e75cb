#pragma once
// The font names the tag toolbar's font box and the Properties font list offer, as a browser knows them.
#include <QStringList>

namespace assistants {

// The families as the font database reports them, in its order, with the foundry suffix that it adds
// to a family installed by more than one foundry ("Nimbus Sans [urw]") taken off, and each family
// named once (the first spelling kept; names that differ only in case are one family).
QStringList PlainFontFamilies(const QStringList& reported);

// The plain families of the screen fonts: the one list that the font box and the Properties font list
// offer.
QStringList ScreenFontFamilies();

} // namespace assistants
