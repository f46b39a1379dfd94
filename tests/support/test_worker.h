#pragma once
#include <functional>
#include <utility>

#include "platform/thread.h"

namespace quellarn {

// A worker thread that runs the given body once started; a tracked worker when `activity` is the test platform.
class TestWorker final : public TThread {
 public:
  TestWorker(WorkerActivity* activity, std::function<void()> body) : TThread("test worker", activity), body_(std::move(body)) {}
  ~TestWorker() override { WaitFor(); }
  TestWorker(const TestWorker&) = delete;
  TestWorker& operator=(const TestWorker&) = delete;

 protected:
  void Execute() override { body_(); }

 private:
  std::function<void()> body_;
};

}  // namespace quellarn
