#include "platform/line_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace quellarn {
namespace {

// The poller and the traffic log's thread write to standard error while the main thread does: each one's lines,
// written in parts, come whole.
TEST(LineSinkThreaded, LinesOfThreadsWritingAtOnceComeWhole) {
  constexpr int kThreads = 4;
  constexpr int kLinesEach = 200;
  std::vector<std::string> lines;
  {
    LineSink buffer([&](std::string_view line) { lines.emplace_back(line); });
    std::ostream stream(&buffer);
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kThreads; ++writer) {
      writers.emplace_back([&stream, writer] {
        const std::string name = "thread " + std::to_string(writer);
        for (int line = 0; line < kLinesEach; ++line) {
          stream.write(name.data(), std::ssize(name));
          stream.write(": line\n", 7);
        }
        stream.write(name.data(), std::ssize(name));
      });
    }
    for (std::thread& writer : writers) writer.join();
  }
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * (kLinesEach + 1)));
  for (int writer = 0; writer < kThreads; ++writer) {
    const std::string name = "thread " + std::to_string(writer);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), name + ": line"), kLinesEach) << name;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), name), 1) << name;
  }
}

}  // namespace
}  // namespace quellarn
