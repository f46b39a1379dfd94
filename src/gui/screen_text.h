#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace quellarn {

// The model's code page 1250 texts on the screen and back. Every text that crosses between the two passes here.
QString screenText(std::string_view cp1250Text);
std::string modelText(const QString& screen);

// The form's description is written in UTF-8 (names, the window's caption).
QString descriptionText(std::string_view utf8);

// Memo lines: CR LF in the model, a line feed on the screen.
QString screenMemoText(std::string_view cp1250Text);
std::string modelMemoText(const QString& screen);

}  // namespace quellarn
