/*
 * Runs Execute on a thread of its own after setting up its activity, name and any idle priority;
 * Start does nothing until WaitFor has joined an earlier run.
 */
#include "platform/thread.h"

namespace quellarn {
namespace {
thread_local WorkerActivity* tlsActivity = nullptr;
}

TThread::~TThread() { WaitFor(); }

void TThread::Start() {
  if (thread_.joinable()) return;
  // Called before the thread exists, so it precedes workerStill.
  if (activity_ != nullptr) activity_->workerRunning();
  thread_ = std::thread([this] { run(); });
}

void TThread::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

WorkerActivity* TThread::currentActivity() { return tlsActivity; }

void TThread::run() {
  tlsActivity = activity_;
  nameCallingThread(name_);
  if (priority_ == ThreadPriority::Idle) lowerToIdlePriority();
  Execute();
  if (activity_ != nullptr) activity_->workerStill();
}

}  // namespace quellarn
