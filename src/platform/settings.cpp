#include "platform/settings.h"

#include "platform/ini_events.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace quellarn {
namespace {

#ifdef _WIN32
constexpr std::string_view kShippedExchangeDir = "c:\\SQL\\Uniform Server\\udrive\\www\\";
// Either ends a directory; '/' is the one appended, which Windows takes as well, so one rule serves both systems.
constexpr std::string_view kDirectorySeparators = "/\\";
#else
constexpr std::string_view kShippedExchangeDir = "/var/www/html/";
constexpr std::string_view kDirectorySeparators = "/";  // the first is the one appended
#endif

constexpr std::string_view kGeneral = "General";
constexpr std::string_view kExchangeDir = "ExchangeDir";
constexpr std::string_view kCardTable = "CardTable";
constexpr std::string_view kPorts = "Ports";
constexpr std::string_view kPortPrefix = "COM";
constexpr int kFirstPort = 1;
constexpr int kLastPort = 98;

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Section and key names are matched without regard to case, as in Windows INI files.
bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

bool startsWithName(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

template <typename Integer>
std::optional<Integer> wholeNumber(std::string_view text) {
  Integer value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string quoted(std::string_view text) {
  std::string shown(1, '\'');
  shown += text;
  shown += '\'';
  return shown;
}

class SettingsBuilder final : public IniEvents {
 public:
  SettingsBuilder(std::string_view fileName, std::ostream& errors) : fileName_(fileName), errors_(errors) {}

  Settings&& result() && { return std::move(settings_); }

  void section(std::string_view name, int) override {
    // The file's table replaces the shipped one as a whole, even when it lists no card.
    if (sameName(name, kCardTable) && !cardTableGiven_) {
      cardTableGiven_ = true;
      settings_.cardTable.clear();
    }
  }

  void entry(std::string_view section, std::string_view name, std::string_view value, int line) override {
    if (section.empty()) return report(line, "entry outside any section");
    if (sameName(section, kGeneral)) return general(name, value, line);
    if (sameName(section, kCardTable)) return card(name, value, line);
    if (sameName(section, kPorts)) return port(name, value, line);
    // Sections of later versions are left alone.
  }

  void malformed(int line, std::string_view reason) override { report(line, reason); }

 private:
  void general(std::string_view name, std::string_view value, int line) {
    if (!sameName(name, kExchangeDir)) return report(line, "unknown key " + quoted(name) + " in [General]");
    if (value.empty()) return report(line, "ExchangeDir is empty");
    if (exchangeDirGiven_) return report(line, "ExchangeDir given again");
    exchangeDirGiven_ = true;
    settings_.exchangeDir = value;
    if (kDirectorySeparators.find(value.back()) == std::string_view::npos) {
      settings_.exchangeDir += kDirectorySeparators.front();
    }
  }

  void card(std::string_view name, std::string_view value, int line) {
    const auto cardNumber = wholeNumber<std::int32_t>(name);
    if (!cardNumber) return report(line, "card number " + quoted(name) + " is not a 32-bit integer");
    const auto workerCode = wholeNumber<std::uint32_t>(value);
    if (!workerCode) return report(line, "worker code " + quoted(value) + " is not a non-negative integer");
    auto& table = settings_.cardTable;
    if (std::ranges::find(table, *cardNumber, &CardEntry::cardNumber) != table.end()) {
      return report(line, "card number " + std::to_string(*cardNumber) + " given again");
    }
    table.push_back({*cardNumber, *workerCode});
  }

  void port(std::string_view name, std::string_view value, int line) {
    const auto number = startsWithName(name, kPortPrefix) ? wholeNumber<int>(name.substr(kPortPrefix.size()))
                                                          : std::nullopt;
    if (!number || *number < kFirstPort || *number > kLastPort) {
      return report(line, "port " + quoted(name) + " is not COM1 to COM98");
    }
    if (value.empty()) return report(line, "COM" + std::to_string(*number) + " has no device path");
    if (!settings_.ports.emplace(*number, value).second) {
      return report(line, "COM" + std::to_string(*number) + " given again");
    }
  }

  void report(int line, std::string_view reason) { errors_ << fileName_ << ':' << line << ": " << reason << '\n'; }

  std::string_view fileName_;
  std::ostream& errors_;
  Settings settings_ = shippedSettings();
  bool cardTableGiven_ = false;
  bool exchangeDirGiven_ = false;
};

}  // namespace

Settings shippedSettings() {
  return {
      .exchangeDir = std::string(kShippedExchangeDir),
      .cardTable = {{16324739, 100}, {16320958, 200}, {16319347, 300}},
      .ports = {},
  };
}

Settings parseSettings(std::string_view text, std::string_view fileName, std::ostream& errors) {
  SettingsBuilder builder(fileName, errors);
  readIni(text, builder);
  return std::move(builder).result();
}

}  // namespace quellarn
