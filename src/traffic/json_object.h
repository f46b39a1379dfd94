#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quellarn {

// One JSON object on one line, for the files other programs read; its members in the order they are added.
class JsonObject {
 public:
  // A UTF-8 text; a malformed sequence becomes U+FFFD, so the object is always valid JSON.
  JsonObject& text(std::string_view name, std::string_view utf8);
  JsonObject& number(std::string_view name, std::uint64_t value);
  JsonObject& boolean(std::string_view name, bool value);
  JsonObject& null(std::string_view name);
  JsonObject& object(std::string_view name, const JsonObject& value);

  // A text, a number or an object when there is a value; null otherwise.
  JsonObject& textOrNull(std::string_view name, const std::optional<std::string>& utf8);
  template <typename Unsigned>
  JsonObject& numberOrNull(std::string_view name, const std::optional<Unsigned>& value) {
    return value ? number(name, static_cast<std::uint64_t>(*value)) : null(name);
  }
  JsonObject& objectOrNull(std::string_view name, const std::optional<JsonObject>& value);

  // "{...}", without a line end.
  std::string str() const;

 private:
  void name(std::string_view name);

  std::string members_;  // each preceded by its comma
};

// `utf8` as a JSON string, quotes included.
std::string jsonString(std::string_view utf8);

}  // namespace quellarn
