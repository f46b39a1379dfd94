#include "platform/ini_events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace quellarn {
namespace {

// Writes every event as one line: "<line> section|entry|malformed ...".
class EventLog final : public IniEvents {
 public:
  std::string text;
  void section(std::string_view name, int line) override { add(line, "section [" + std::string(name) + "]"); }
  void entry(std::string_view section, std::string_view name, std::string_view value, int line) override {
    add(line, "entry [" + std::string(section) + "] " + std::string(name) + "=" + std::string(value));
  }
  void malformed(int line, std::string_view reason) override { add(line, "malformed " + std::string(reason)); }

 private:
  void add(int line, const std::string& event) { text += std::to_string(line) + " " + event + "\n"; }
};

TEST(ReadIni, EventsComeInLineOrderWithTheirLines) {
  EventLog log;
  readIni("top=1\n[A]\n[B]\nbad one\n  b = 2 \n[B\nother bad\n[A]\n; note\na:3\n[Empty]\n", log);
  EXPECT_EQ(log.text,
            "1 entry [] top=1\n"
            "2 section [A]\n"
            "3 section [B]\n"
            "4 malformed expected [section] or name=value\n"
            "5 entry [B] b=2\n"
            "6 malformed expected [section] or name=value\n"
            "7 malformed expected [section] or name=value\n"
            "8 section [A]\n"
            "10 entry [A] a=3\n"
            "11 section [Empty]\n");
}

TEST(ReadIni, ExceptionFromTheEventsReachesTheCaller) {
  struct Throwing final : IniEvents {
    void section(std::string_view, int) override {}
    void entry(std::string_view, std::string_view, std::string_view, int) override {
      throw std::runtime_error("stop");
    }
    void malformed(int, std::string_view) override {}
  } throwing;
  EXPECT_THROW(readIni("[A]\nx=1\n", throwing), std::runtime_error);
}

}  // namespace
}  // namespace quellarn
