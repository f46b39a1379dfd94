/*
 * Turns INI text into a Settings value that starts from the shipped defaults, so a key that is
 * left out or refused keeps what it had. parseSettings gives readIni a SettingsBuilder, whose
 * entry() passes each known section's lines to that section's handler. A handler either changes
 * settings_ or reports the line to the error stream, and neither stops the parsing. Flags and a
 * set of names record which keys the text has supplied, because a default in a field cannot be
 * told from a given value. The finished settings are moved out after readIni returns.
 */
#include "platform/settings.h"

#include "platform/ini_events.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <set>

namespace quellarn {
namespace {

#ifdef _WIN32
constexpr std::string_view kShippedExchangeDir = "c:\\SQL\\Uniform Server\\udrive\\www\\";
// Either ends a directory; '/' is the one appended, which Windows takes as well, so one rule serves both systems.
constexpr std::string_view kDirectorySeparators = "/\\";
#else
// Ends in a separator already, since general() appends one only to a path from the text.
constexpr std::string_view kShippedExchangeDir = "/var/www/html/";
constexpr std::string_view kDirectorySeparators = "/";  // the first is the one appended
#endif

constexpr std::string_view kGeneral = "General";
constexpr std::string_view kExchangeDir = "ExchangeDir";
constexpr std::string_view kCardTable = "CardTable";
constexpr std::string_view kPorts = "Ports";
constexpr std::string_view kLine = "Line";
constexpr std::string_view kPortPrefix = "COM";
// notAPort() spells out both limits in its message, so a change to either has to be made there
// too.
constexpr int kFirstPort = 1;
constexpr int kLastPort = 98;
constexpr std::string_view kLog = "Log";
constexpr std::string_view kTraffic = "Traffic";
constexpr std::string_view kTrafficMaxMB = "TrafficMaxMB";
constexpr std::string_view kStatus = "Status";
// Up to 4 GiB a file: more than a site keeps of its line, and the sizes stay well inside 64 bits.
constexpr int kLargestTrafficMB = 4096;

// Leaves every character outside A to Z as it is, whatever the locale, so other letters match only
// when their bytes are equal.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Section and key names are matched without regard to case, as in Windows INI files.
bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

bool startsWithName(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && sameName(text.substr(0, prefix.size()), prefix);
}

// The whole text has to be the number: from_chars stops at the "a" of "12a", and the check of
// `end` then refuses it. Empty text, a leading space or plus sign, and a value too large for
// Integer are refused too; a minus sign passes only for a signed type. Leading zeros are accepted,
// so "007" gives 7.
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

// COM1 to COM98, as [Ports] and [Line] name them.
std::optional<int> portNumber(std::string_view name) {
  // "COM" alone leaves an empty rest, which is no number. "com07" gives 7, the same port as
  // "COM7"; "COM0" and "COM99" parse but fail the range check.
  const auto number =
      startsWithName(name, kPortPrefix) ? wholeNumber<int>(name.substr(kPortPrefix.size())) : std::nullopt;
  if (!number || *number < kFirstPort || *number > kLastPort) return std::nullopt;
  return number;
}

std::string notAPort(std::string_view name) { return "port " + quoted(name) + " is not COM1 to COM98"; }

template <typename Value>
struct Named {
  std::string_view name;
  Value value;
};

template <typename Value, std::size_t N>
std::optional<Value> valueNamed(const std::array<Named<Value>, N>& names, std::string_view name) {
  const auto found = std::ranges::find_if(names, [&](const Named<Value>& n) { return sameName(n.name, name); });
  if (found == names.end()) return std::nullopt;
  return found->value;
}

// Compared as text, not as numbers, so "1.50" and "2.0" are refused.
constexpr std::array<Named<StopBits>, 3> kStopBitsNames{{
    {"1", StopBits::One},
    {"1.5", StopBits::OneAndHalf},
    {"2", StopBits::Two},
}};
// The window offers no space parity, so neither does the file.
constexpr std::array<Named<Parity>, 4> kParityNames{{
    {"none", Parity::None},
    {"odd", Parity::Odd},
    {"even", Parity::Even},
    {"mark", Parity::Mark},
}};
// "0" yields an optional that holds false, which is not the empty optional of an unknown text.
constexpr std::array<Named<bool>, 2> kSwitchNames{{{"0", false}, {"1", true}}};

// Built from the same list that offeredRate() searches, so the message names the rates that are
// accepted.
std::string offeredBaudRates() {
  std::string rates;
  for (const unsigned rate : kOfferedBaudRates) rates += (rates.empty() ? "" : ", ") + std::to_string(rate);
  return rates;
}

std::optional<unsigned> offeredRate(std::string_view text) {
  const auto rate = wholeNumber<unsigned>(text);
  if (!rate || std::ranges::find(kOfferedBaudRates, *rate) == kOfferedBaudRates.end()) return std::nullopt;
  return rate;
}

// Whatever a value's text gives goes into the field; nothing given, the refusal says why.
using Refusal = std::optional<std::string>;
// A refused value empties the field, so callers pass a LineChoice they can throw away, as
// lineEntry() does. The refusal is an argument and is therefore built even when the value is good.
template <typename Value>
Refusal takeInto(std::optional<Value>& field, std::optional<Value> value, std::string refusal) {
  field = value;
  if (!value) return refusal;
  return std::nullopt;
}

// One key of [Line]: takes its value into the choice, or says why it cannot.
struct LineKey {
  std::string_view name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  Refusal (*take)(std::string_view value, LineChoice& line);
};

constexpr std::array<LineKey, 6> kLineKeys{{
    {"Port",
     [](std::string_view value, LineChoice& line) {
       return takeInto(line.port, portNumber(value), notAPort(value));
     }},
    {"Baud",
     [](std::string_view value, LineChoice& line) {
       return takeInto(line.baudRate, offeredRate(value),
                       "baud rate " + quoted(value) + " is not one of " + offeredBaudRates());
     }},
    {"StopBits",
     [](std::string_view value, LineChoice& line) {
       return takeInto(line.stopBits, valueNamed(kStopBitsNames, value),
                       "stop bits " + quoted(value) + " are not 1, 1.5 or 2");
     }},
    {"Parity",
     [](std::string_view value, LineChoice& line) {
       return takeInto(line.parity, valueNamed(kParityNames, value),
                       "parity " + quoted(value) + " is not none, odd, even or mark");
     }},
    {"DataBits",
     [](std::string_view value, LineChoice&) -> Refusal {
       // Nothing is stored, as there is no choice to make; the key is accepted only so that a file
       // may state it.
       if (value != "8") return "data bits " + quoted(value) + ": the line always carries 8";
       return std::nullopt;
     }},
    {"CheckParity",
     [](std::string_view value, LineChoice& line) {
       return takeInto(line.checkParity, valueNamed(kSwitchNames, value),
                       "CheckParity " + quoted(value) + " is not 0 or 1");
     }},
}};

class SettingsBuilder final : public IniEvents {
 public:
  SettingsBuilder(std::string_view fileName, std::ostream& errors) : fileName_(fileName), errors_(errors) {}

  // Gives a reference into the builder, so the caller has to move from it while the builder still
  // exists.
  Settings&& result() && { return std::move(settings_); }

  void section(std::string_view name, int) override {
    // The file's table replaces the shipped one as a whole, even when it lists no card.
    if (sameName(name, kCardTable) && !cardTableGiven_) {
      // Only the first heading clears the table; a second [CardTable] further down adds to the
      // cards already read.
      cardTableGiven_ = true;
      settings_.cardTable.clear();
    }
  }

  void entry(std::string_view section, std::string_view name, std::string_view value, int line) override {
    if (section.empty()) return report(line, "entry outside any section");
    if (sameName(section, kGeneral)) return general(name, value, line);
    if (sameName(section, kCardTable)) return card(name, value, line);
    if (sameName(section, kPorts)) return port(name, value, line);
    if (sameName(section, kLine)) return lineEntry(name, value, line);
    if (sameName(section, kLog)) return log(name, value, line);
    // Sections of later versions are left alone.
  }

  void malformed(int line, std::string_view reason) override { report(line, reason); }

 private:
  void general(std::string_view name, std::string_view value, int line) {
    if (!sameName(name, kExchangeDir)) return report(line, "unknown key " + quoted(name) + " in [General]");
    if (!takeFirstPath(kExchangeDir, value, settings_.exchangeDir, exchangeDirGiven_, line)) return;
    // takeFirstPath() has refused an empty value, so back() has a character to look at.
    // "/srv/data" becomes "/srv/data/", while "/srv/data/" stays as it is.
    if (kDirectorySeparators.find(value.back()) == std::string_view::npos) {
      settings_.exchangeDir += kDirectorySeparators.front();
    }
  }

  void card(std::string_view name, std::string_view value, int line) {
    // Negative card numbers are allowed, but a worker code with a minus sign is refused because
    // its type is unsigned.
    const auto cardNumber = wholeNumber<std::int32_t>(name);
    if (!cardNumber) return report(line, "card number " + quoted(name) + " is not a 32-bit integer");
    const auto workerCode = wholeNumber<std::uint32_t>(value);
    if (!workerCode) return report(line, "worker code " + quoted(value) + " is not a non-negative integer");
    auto& table = settings_.cardTable;
    // Numbers are compared, not their text, so "7" and "007" are the same card. The first line for
    // a card stands.
    if (std::ranges::find(table, *cardNumber, &CardEntry::cardNumber) != table.end()) {
      return report(line, "card number " + std::to_string(*cardNumber) + " given again");
    }
    table.push_back({*cardNumber, *workerCode});
  }

  void port(std::string_view name, std::string_view value, int line) {
    const auto number = portNumber(name);
    if (!number) return report(line, notAPort(name));
    if (value.empty()) return report(line, "COM" + std::to_string(*number) + " has no device path");
    // emplace leaves an existing entry alone, so the first path given for a port stands.
    if (!settings_.ports.emplace(*number, value).second) {
      return report(line, "COM" + std::to_string(*number) + " given again");
    }
  }

  void log(std::string_view name, std::string_view value, int line) {
    LogSettings& log = settings_.log;
    if (sameName(name, kTraffic)) {
      // The path is stored as written, without the separator that general() adds to a directory.
      takeFirstPath(kTraffic, value, log.traffic, trafficGiven_, line);
      return;
    }
    if (sameName(name, kStatus)) {
      takeFirstPath(kStatus, value, log.status, statusGiven_, line);
      return;
    }
    if (!sameName(name, kTrafficMaxMB)) return report(line, "unknown key " + quoted(name) + " in [Log]");
    const auto megabytes = wholeNumber<int>(value);
    if (!megabytes || *megabytes < 1 || *megabytes > kLargestTrafficMB) {
      return report(line, "TrafficMaxMB " + quoted(value) + " is not a whole number from 1 to " +
                              std::to_string(kLargestTrafficMB));
    }
    // Comes after the range check, so a refused value does not count as given: after "0", a later
    // "50" still applies.
    if (trafficMaxGiven_) return report(line, "TrafficMaxMB given again");
    trafficMaxGiven_ = true;
    log.trafficMaxMB = *megabytes;
  }

  // The first path given applies; an empty one or a later one is reported. Says whether `value` was taken.
  bool takeFirstPath(std::string_view key, std::string_view value, std::string& path, bool& given, int line) {
    // Tested before `given` is looked at or set, so an empty value leaves the key free for a later
    // line.
    if (value.empty()) {
      report(line, std::string(key) + " is empty");
      return false;
    }
    if (given) {
      report(line, std::string(key) + " given again");
      return false;
    }
    given = true;
    path = value;
    return true;
  }

  // A value that cannot be used leaves the key free for a later line.
  void lineEntry(std::string_view name, std::string_view value, int line) {
    const auto key = std::ranges::find_if(kLineKeys, [&](const LineKey& k) { return sameName(k.name, name); });
    if (key == kLineKeys.end()) return report(line, "unknown key " + quoted(name) + " in [Line]");
    if (lineKeysGiven_.contains(key->name)) return report(line, std::string(key->name) + " given again");
    // The key works on a copy that replaces the real choice only on success. Without it, a refused
    // value would wipe the field it was meant for.
    LineChoice taken = settings_.line;
    if (const auto failure = key->take(value, taken)) return report(line, *failure);
    settings_.line = taken;
    // Stores the name from kLineKeys, not the one from the text: the table outlives the set, and
    // its single spelling makes "BAUD" and "baud" count as the same key.
    lineKeysGiven_.insert(key->name);
  }

  void report(int line, std::string_view reason) { errors_ << fileName_ << ':' << line << ": " << reason << '\n'; }

  // A view and a reference, so the file name and the stream have to outlive the builder.
  std::string_view fileName_;
  std::ostream& errors_;
  Settings settings_ = shippedSettings();
  bool cardTableGiven_ = false;
  bool exchangeDirGiven_ = false;
  bool trafficGiven_ = false;
  bool trafficMaxGiven_ = false;
  bool statusGiven_ = false;
  std::set<std::string_view> lineKeysGiven_;
};

}  // namespace

Settings shippedSettings() {
  // Designated initializers have to stay in the order in which Settings declares its members.
  return {
      .exchangeDir = std::string(kShippedExchangeDir),
      .cardTable = {{16324739, 100}, {16320958, 200}, {16319347, 300}},
      .ports = {},
      .line = {},
      .log = {},
  };
}

Settings parseSettings(std::string_view text, std::string_view fileName, std::ostream& errors) {
  SettingsBuilder builder(fileName, errors);
  readIni(text, builder);
  // The returned Settings is constructed from the builder's member before the local builder is
  // destroyed.
  return std::move(builder).result();
}

}  // namespace quellarn
