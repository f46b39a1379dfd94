/*
 * Converts texts between the model's code page and Qt's strings, with line ends changed on the
 * model's side of the conversion.
 */
#include "gui/screen_text.h"

#include "platform/cp1250.h"

namespace quellarn {
namespace {

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t start = 0;;) {
    const std::size_t found = text.find(from, start);
    // After the last match `found` is npos, and substr() cuts the huge length to what is left.
    // `from` must not be empty, or `start` would never move on.
    result.append(text.substr(start, found - start));
    if (found == std::string_view::npos) return result;
    result.append(to);
    start = found + from.size();
  }
}

}  // namespace

QString screenText(std::string_view cp1250Text) { return QString::fromStdString(utf8FromCp1250(cp1250Text)); }

std::string modelText(const QString& screen) { return cp1250(screen.toStdString()); }

QString descriptionText(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString screenMemoText(std::string_view cp1250Text) { return screenText(replaceAll(cp1250Text, "\r\n", "\n")); }

std::string modelMemoText(const QString& screen) { return replaceAll(modelText(screen), "\n", "\r\n"); }

}  // namespace quellarn
