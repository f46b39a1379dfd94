#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace quellarn::testing {

// Whether `text` is exactly one JSON value (RFC 8259), with white space around it allowed. Strings must be UTF-8
// without raw control characters.
bool isJsonValue(std::string_view text);

// The lines of a JSON Lines file, each checked: the first one that is not a JSON object, or a text that does not end
// in a line end, fails the test that asked.
std::vector<std::string> jsonLines(std::string_view text);

}  // namespace quellarn::testing
