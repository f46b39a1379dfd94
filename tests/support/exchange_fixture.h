#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/manual_platform.h"
#include "support/no_serial_ports.h"
#include "support/temp_dir.h"
#include "platform/wall_clock.h"
#include "window/MarwentHT_C.h"

namespace quellarn::testing {

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes as hex pairs, so that a failed comparison shows zero bytes and line ends.
inline std::string hex(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The window on the deterministic platform, sharing a temporary directory with the web application that the test
// plays. The wall clock stands at 14:05:09 on 20 April 2012.
class ExchangeFixture : public ::testing::Test {
 protected:
  ExchangeFixture() { form_ = makeForm(dir_.dir()); }

  std::unique_ptr<TForm1> makeForm(std::string exchangeDir) {
    return std::make_unique<TForm1>(FormServices{platform_, platform_, wallClock_, echo_, std::move(exchangeDir), noPorts_});
  }

  TForm1& form() { return *form_; }
  std::filesystem::path pathOf(std::string_view name) const { return dir_.path() / name; }
  std::string fileBytes(std::string_view name) const { return readBytes(pathOf(name)); }
  void put(std::string_view name, std::string_view bytes) { writeBytes(pathOf(name), bytes); }

  // What the web application leaves for one poll.
  void assignment(std::string_view worker, std::string_view cubicle, std::string_view line) {
    put("rozSQLpracovnik.txt", worker);
    put("rozSQLkobka.txt", cubicle);
    put("rozSQLlinka.txt", line);
  }
  // Every file a poll reads, with a quiet alarm file.
  void allPollFiles(std::string_view worker, std::string_view cubicle, std::string_view line) {
    assignment(worker, cubicle, line);
    for (const char* name : {"ukonceni.txt", "sumpracovnik.txt", "sumkobka.txt", "sumlinka.txt"}) put(name, "0");
    put("poplach.txt", "2");
  }
  void poll() { form().Button11Click(&form().Button11); }

  TempDir dir_;
  NoSerialPorts noPorts_;
  ManualPlatform platform_;
  ManualWallClock wallClock_{{14, 5, 9}, {20, 4, 2012}};
  std::ostringstream echo_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace quellarn::testing
