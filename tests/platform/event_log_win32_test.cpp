/*
 * Drives the event log through a recorder that takes the place of the system calls.
 * StreamToEventLog takes over a stream's output while it lives and reports each line as a warning;
 * EventLog reports a single line directly. The recorder keeps sources and events for comparison,
 * and itself checks the fixed arguments and that no report comes after deregistering.
 */
#include "platform/event_log_win32.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quellarn {
namespace {

struct Event {
  HANDLE log;
  WORD type;
  DWORD id;
  std::vector<std::wstring> strings;
  bool operator==(const Event&) const = default;
};

// The log as the calls reach it; its source's handle is this object.
class RecordedEventLog final : public EventLogCalls {
 public:
  // A null server means the local machine; it is recorded as a text of its own, so the test can
  // tell it from a named one.
  HANDLE registerEventSource(LPCWSTR server, LPCWSTR source) override {
    registered.emplace_back(server == nullptr ? L"(this machine)" : server);
    registered.back() += L" ";
    registered.back() += source;
    return handle();
  }
  BOOL reportEvent(HANDLE log, WORD type, WORD category, DWORD eventId, PSID user, WORD stringCount, DWORD dataSize,
                   LPCWSTR* strings, LPVOID data) override {
    EXPECT_EQ(category, 0);
    EXPECT_EQ(user, nullptr);
    EXPECT_EQ(dataSize, 0u);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(deregistered, 0) << "reported after the end";
    // Copies the texts, since the caller's pointers need only last for the call.
    events.push_back({log, type, eventId, std::vector<std::wstring>(strings, strings + stringCount)});
    return TRUE;
  }
  BOOL deregisterEventSource(HANDLE log) override {
    EXPECT_EQ(log, handle());
    ++deregistered;
    return TRUE;
  }

  HANDLE handle() { return this; }
  Event warning(std::wstring text) { return {handle(), EVENTLOG_WARNING_TYPE, kLineEventId, {std::move(text)}}; }

  std::vector<std::wstring> registered;
  std::vector<Event> events;
  int deregistered = 0;
};

TEST(StreamToEventLog, EachLineIsOneWarningEventAndTheStreamWritesWhereItDidAfterwards) {
  RecordedEventLog log;
  std::ostringstream earlier;
  std::ostream stream(earlier.rdbuf());
  {
    const StreamToEventLog toEventLog(stream, log);
    EXPECT_EQ(log.registered, std::vector<std::wstring>{L"(this machine) Quellarn"});
    // unitbuf flushes after every insertion, so these pieces show that a flush doesn't end an
    // event; the newline does.
    stream << std::unitbuf << "quellarn: message box: " << "Linka \xc4\x8d. 3 obsazena" << '\n';
    // The empty line gives no event, and the last text, without a newline, waits until toEventLog
    // is destroyed.
    stream << "quellarn: COM5: gone\n\nquellarn: last";
    EXPECT_EQ(log.events, (std::vector<Event>{log.warning(L"quellarn: message box: Linka \u010d. 3 obsazena"),
                                              log.warning(L"quellarn: COM5: gone")}));
    EXPECT_EQ(log.deregistered, 0);
  }
  EXPECT_EQ(log.events.back(), log.warning(L"quellarn: last"));
  EXPECT_EQ(log.events.size(), 3u);
  EXPECT_EQ(log.registered.size(), 1u);
  EXPECT_EQ(log.deregistered, 1);
  EXPECT_EQ(earlier.str(), "");
  stream << "on the console again\n";
  EXPECT_EQ(earlier.str(), "on the console again\n");
  EXPECT_EQ(log.events.size(), 3u);
}

TEST(EventLog, ALineLongerThanAnEventHoldsIsCutWithoutHalvingACharacter) {
  struct Case {
    std::string line;
    std::wstring text;
  };
  // Leaves room for one more unit: b fits and c is cut, while the two-unit character is dropped
  // whole.
  const std::string a(kLongestEventText - 1, 'a');
  // U+1F4A1 is two UTF-16 units; here its second would fall past the end.
  const Case cases[] = {{a + "bc", std::wstring(a.begin(), a.end()) + L"b"},
                        {a + "\xf0\x9f\x92\xa1", std::wstring(a.begin(), a.end())}};
  for (const Case& each : cases) {
    RecordedEventLog log;
    EventLog(log).report(each.line);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0], log.warning(each.text)) << each.line.size();
  }
}

}  // namespace
}  // namespace quellarn
