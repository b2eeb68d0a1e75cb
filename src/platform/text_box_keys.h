#pragma once
// What every text box of every window makes of a key pressed with Alt (the X11 Mod1 modifier) held: it
// types nothing, as a system key types nothing on Windows; Qt's boxes would type its letter whenever Ctrl
// is not held. Menus, buttons and options still take their Alt+letter (shortcuts come before the box),
// the box's own key handling still sees the key, and AltGr, which is not Alt, still types its characters.

namespace text_box_keys {

// Puts the rule in force for the whole application, once (needs the application object).
void Install();

} // namespace text_box_keys
