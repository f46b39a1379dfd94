#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/wall_clock.h"
#include "traffic/traffic_records.h"

namespace quellarn {

// Texts of the line's traffic for views and files; Czech ones in code page 1250.

// "01 03 00 04", upper case, one blank between bytes.
std::string hexText(std::span<const std::uint8_t> bytes);

// The local time of day: "13:16:06.123", or "13:16:06" without the milliseconds.
std::string timeOfDayText(const WallStamp& stamp, bool withMilliseconds = true);

// UTC for files other programs read: "2026-12-21T13:16:06.123Z".
std::string utcText(const WallStamp& stamp);

// The health's state in words: "uzavřen", "otevřen", "zařízení odpojeno od 13:16:06", "znovu otevřen v 13:16:09".
std::string linkStateText(const LinkHealth& health);

// The figures shown under the state, each as its label and its value: requests sent, replies, no reply, CRC errors,
// the last reply's time ("–" before the first).
std::vector<std::pair<std::string, std::string>> healthFigures(const LinkHealth& health);

// A link event in words: "port otevřen", "port uzavřen", "zařízení odpojeno", "zařízení znovu otevřeno".
std::string linkEventText(LinkEventKind kind);

}  // namespace quellarn
