/*
 * Turns text written to a stream into warning events of the Windows event log. StreamToEventLog
 * puts its own buffer into the stream; that buffer hands finished lines to EventLog::report, which
 * widens them, cuts them to length and passes them on through EventLogCalls. A failed registration
 * leaves a null handle, and report then does nothing.
 */
#include "platform/event_log_win32.h"

#include <string>

#include "platform/wide_text_win32.h"

namespace quellarn {
namespace {

class SystemEventLogCalls final : public EventLogCalls {
 public:
  HANDLE registerEventSource(LPCWSTR server, LPCWSTR source) override {
    return ::RegisterEventSourceW(server, source);
  }
  BOOL reportEvent(HANDLE log, WORD type, WORD category, DWORD eventId, PSID user, WORD stringCount, DWORD dataSize,
                   LPCWSTR* strings, LPVOID data) override {
    return ::ReportEventW(log, type, category, eventId, user, stringCount, dataSize, strings, data);
  }
  BOOL deregisterEventSource(HANDLE log) override { return ::DeregisterEventSource(log); }
};

std::wstring eventText(std::string_view line) {
  std::wstring text = wideText(line, CP_UTF8);
  // The limit counts UTF-16 units: a surrogate pair lying across it leaves 31839 units ending in
  // its first half, and dropping that leaves 31838.
  if (text.size() > kLongestEventText) {
    text.resize(kLongestEventText);
    // Half a character is not left at the end.
    if (IS_HIGH_SURROGATE(text.back())) text.pop_back();
  }
  return text;
}

}  // namespace

EventLogCalls& systemEventLogCalls() {
  static SystemEventLogCalls calls;
  return calls;
}

EventLog::EventLog(EventLogCalls& calls) : calls_(calls), source_(calls.registerEventSource(nullptr, L"Quellarn")) {}

EventLog::~EventLog() {
  if (source_ != nullptr) calls_.deregisterEventSource(source_);
}

void EventLog::report(std::string_view line) {
  if (source_ == nullptr || line.empty()) return;
  const std::wstring text = eventText(line);
  LPCWSTR strings[] = {text.c_str()};
  calls_.reportEvent(source_, EVENTLOG_WARNING_TYPE, 0, kLineEventId, nullptr, 1, 0, strings, nullptr);
}

StreamToEventLog::StreamToEventLog(std::ostream& stream, EventLogCalls& calls)
    : stream_(stream),
      log_(calls),
      lines_([this](std::string_view line) { log_.report(line); }),
      earlier_(stream.rdbuf(&lines_)) {}

// The stream gets its earlier buffer back before `lines_` is destroyed, so it is not left pointing
// at a dead one.
StreamToEventLog::~StreamToEventLog() { stream_.rdbuf(earlier_); }

}  // namespace quellarn
