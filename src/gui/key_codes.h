#pragma once
#include <QString>
#include <string>

namespace quellarn {

// The character codes one key press hands an edit's key handler, in typing order: Enter 13, Backspace 8, Escape 27,
// and each typed character as its code page 1250 byte ('?' when the code page lacks it). Keys that type nothing
// (arrows, function keys, shortcuts) give none.
std::string keyCodes(int qtKey, const QString& typed);

}  // namespace quellarn
