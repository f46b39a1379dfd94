#pragma once
#include <string_view>

namespace quellarn {

// What an INI text holds, in line order. Lines count from 1.
class IniEvents {
 public:
  virtual ~IniEvents() = default;
  // A header switched to section `name` at `line`; the entries below it belong to it.
  virtual void section(std::string_view name, int line) = 0;
  // A name=value pair; `section` is empty before the first header.
  virtual void entry(std::string_view section, std::string_view name, std::string_view value, int line) = 0;
  // A line that is no header, pair, comment or blank, or that no INI reader takes whole; it is skipped.
  virtual void malformed(int line, std::string_view reason) = 0;
};

// Every line is read on its own, trimmed of blanks; an indented line is never joined onto the value above it.
// "[name]" is a header (whatever follows the "]" is ignored); "name=value" or "name:value" is a pair, both sides
// trimmed; a line starting with ";" or "#" is a comment, and a ";" after a blank ends a value or a header. A byte
// order mark before the first line is skipped. Exceptions thrown by `events` reach the caller.
void readIni(std::string_view text, IniEvents& events);

}  // namespace quellarn
