#pragma once
#include <windows.h>

#include <ostream>
#include <streambuf>
#include <string_view>

#include "platform/line_sink.h"

namespace quellarn {

// The calls of the event log: the seam where a test records the events instead of the system.
class EventLogCalls {
 public:
  virtual ~EventLogCalls() = default;

  virtual HANDLE registerEventSource(LPCWSTR server, LPCWSTR source) = 0;
  virtual BOOL reportEvent(HANDLE log, WORD type, WORD category, DWORD eventId, PSID user, WORD stringCount,
                           DWORD dataSize, LPCWSTR* strings, LPVOID data) = 0;
  virtual BOOL deregisterEventSource(HANDLE log) = 0;
};

// The system's own calls.
EventLogCalls& systemEventLogCalls();

// The event of the message table compiled into quellarn.exe whose text is its one insertion string.
constexpr DWORD kLineEventId = 1;
// What ReportEventW takes at most in one insertion string.
constexpr std::size_t kLongestEventText = 31839;

// Lines, one a warning event, in the Application log under the source "Quellarn". Nothing is said where the log
// cannot be had: there is no one else to say it to.
class EventLog {
 public:
  explicit EventLog(EventLogCalls& calls = systemEventLogCalls());
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  // `line` in UTF-8, cut to what an event holds; an empty one is no event.
  void report(std::string_view line);

 private:
  EventLogCalls& calls_;
  HANDLE source_;
};

// While it lives, what is written to `stream` goes to the event log, a line an event, instead of where it went.
class StreamToEventLog {
 public:
  explicit StreamToEventLog(std::ostream& stream, EventLogCalls& calls = systemEventLogCalls());
  ~StreamToEventLog();
  StreamToEventLog(const StreamToEventLog&) = delete;
  StreamToEventLog& operator=(const StreamToEventLog&) = delete;

 private:
  std::ostream& stream_;
  // Declared before the lines, so that a last partial line reaches it.
  EventLog log_;
  LineSink lines_;
  std::streambuf* const earlier_;
};

}  // namespace quellarn
