#pragma once
#include <thread>

namespace quellarn {

// Lets a deterministic platform know whether a worker thread is running or sits still (waiting on the manual clock or
// for the window thread), so a test can let all workers settle before it looks.
class WorkerActivity {
 public:
  virtual ~WorkerActivity() = default;
  virtual void workerRunning() = 0;
  virtual void workerStill() = 0;
};

// The worker thread base: a body that runs at the lowest scheduling priority the system allows, under `name` (what
// `top -H` and `ps -L` show of it). Subclasses replace Execute() and make their own wait ends answer Terminate();
// they join in their destructor.
class TThread {
 public:
  explicit TThread(const char* name, WorkerActivity* activity = nullptr) : name_(name), activity_(activity) {}
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Starts the body; a second call does nothing.
  void Start();
  // Waits until the body has returned; does nothing when it never started.
  void WaitFor();

  // The activity of the calling thread, when it is a tracked worker; nullptr otherwise.
  static WorkerActivity* currentActivity();

 protected:
  virtual void Execute() = 0;

 private:
  void run();

  const char* name_;
  WorkerActivity* activity_;
  std::thread thread_;
};

// Lowers the calling thread to idle priority (SCHED_IDLE on Linux; the highest nice value, 19, elsewhere).
void lowerToIdlePriority();
// Names the calling thread, at most 15 characters.
void nameCallingThread(const char* name);

}  // namespace quellarn
