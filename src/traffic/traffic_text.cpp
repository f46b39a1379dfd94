/*
 * Formats traffic records and health figures as text for display and files. Czech wording goes
 * through cp1250, while digits, colons and blanks are appended as they are. Local times are built
 * from the stamp's separate clock fields, the UTC text from its utc time point.
 */
#include "traffic/traffic_text.h"

#include <chrono>
#include <cstdio>

#include "platform/cp1250.h"

namespace quellarn {
namespace {

// Pads with a zero, so 7 becomes "07".
std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// Without a since stamp the words stand alone, with no trailing blank.
std::string stateSince(std::string_view words, const LinkHealth& health) {
  std::string text = cp1250(words);
  if (health.since) {
    // Appended in two steps: GCC 12 takes " " + a temporary for an overlapping copy in an optimised build.
    text += ' ';
    text += timeOfDayText(*health.since, false);
  }
  return text;
}

}  // namespace

std::string hexText(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // Two digits and a blank for each byte, one character more than needed as the last has no blank.
  text.reserve(bytes.size() * 3);
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    // The high half comes first: 0x3F gives digit 3, then digit 15, so "3F".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string timeOfDayText(const WallStamp& stamp, bool withMilliseconds) {
  std::string text =
      twoDigits(stamp.local.hour) + ":" + twoDigits(stamp.local.minute) + ":" + twoDigits(stamp.local.second);
  if (withMilliseconds) {
    char millis[8];
    std::snprintf(millis, sizeof millis, ".%03d", stamp.millisecond);
    text += millis;
  }
  return text;
}

std::string utcText(const WallStamp& stamp) {
  using namespace std::chrono;
  // floor goes to the earlier midnight, so the rest of the day is never negative, even before
  // 1970.
  const sys_days day = floor<days>(stamp.utc);
  const year_month_day date(day);
  // A rest of 47766123 ms splits into 13:16:06.123. The subseconds are printed as a bare count, so
  // stamp.utc must tick in milliseconds for the last three digits to be right.
  const hh_mm_ss time(stamp.utc - day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
  return text;
}

std::string linkStateText(const LinkHealth& health) {
  switch (health.state) {
    case LinkState::Closed:
      return cp1250("uzavřen");
    case LinkState::Open:
      return cp1250("otevřen");
    case LinkState::Gone:
      return stateSince("zařízení odpojeno od", health);
    case LinkState::Reopened:
      return stateSince("znovu otevřen v", health);
  }
  // Reached only by a value outside the enum.
  return {};
}

std::vector<std::pair<std::string, std::string>> healthFigures(const LinkHealth& health) {
  // The rows keep this order for whoever shows them. The dash goes through cp1250 because it is
  // not an ASCII character.
  return {
      {cp1250("Dotazy:"), std::to_string(health.requestsSent)},
      {cp1250("Odpovědi:"), std::to_string(health.replies)},
      {cp1250("Bez odpovědi:"), std::to_string(health.noReply)},
      {cp1250("Chyby CRC:"), std::to_string(health.crcErrors)},
      {cp1250("Poslední odpověď:"), health.lastReply ? timeOfDayText(*health.lastReply) : cp1250("–")},
  };
}

std::string linkEventText(LinkEventKind kind) {
  switch (kind) {
    case LinkEventKind::Opened:
      return cp1250("port otevřen");
    case LinkEventKind::Closed:
      return cp1250("port uzavřen");
    case LinkEventKind::Gone:
      return cp1250("zařízení odpojeno");
    case LinkEventKind::Reopened:
      return cp1250("zařízení znovu otevřeno");
  }
  return {};
}

}  // namespace quellarn
