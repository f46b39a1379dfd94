#pragma once
#include <QString>
#include <Qt>
#include <string>

namespace quellarn {

// The character codes one key press hands an edit's key handler, in typing order: Enter 13 (Ctrl+Enter 10),
// Backspace 8 (Ctrl+Backspace 127), Escape 27, Ctrl with a letter its control character (Ctrl+A 1 to Ctrl+Z 26), any
// other control character the keyboard types (Ctrl+[ 27, ...), and each typed character as its code page 1250 byte
// ('?' when the code page lacks it). Keys that type nothing (arrows, function keys, Delete, Tab) give none.
std::string keyCodes(int qtKey, Qt::KeyboardModifiers modifiers, const QString& typed);

}  // namespace quellarn
