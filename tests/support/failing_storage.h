#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log_storage.h"

namespace quellarn::testing {

// The disk, with failures a test switches on and off: a full disk, a directory that refuses new names. Safe to use
// from the thread of a log while the test switches.
class FailingStorage final : public LogStorage {
 public:
  // While set, every write fails with it.
  void failWrites(std::optional<std::string> failure) { set(writeFailure_, std::move(failure)); }
  // While set, every move (and so every replace) fails with it.
  void failMoves(std::optional<std::string> failure) { set(moveFailure_, std::move(failure)); }
  int moves() const {
    std::lock_guard lock(mutex_);
    return moves_;
  }

  Opened openForAppend(const std::string& path) override {
    Opened opened = disk_.openForAppend(path);
    if (opened.stream) opened.stream = std::make_unique<Stream>(*this, std::move(opened.stream));
    return opened;
  }
  std::optional<std::string> move(const std::string& from, const std::string& to) override {
    {
      std::lock_guard lock(mutex_);
      ++moves_;
      if (moveFailure_) return moveFailure_;
    }
    return disk_.move(from, to);
  }
  std::optional<std::string> replace(const std::string& path, std::string_view text) override {
    {
      std::lock_guard lock(mutex_);
      if (moveFailure_) return moveFailure_;
    }
    return disk_.replace(path, text);
  }

 private:
  class Stream final : public AppendStream {
   public:
    Stream(FailingStorage& storage, std::unique_ptr<AppendStream> real) : storage_(storage), real_(std::move(real)) {}
    std::optional<std::string> write(std::string_view text) override {
      {
        std::lock_guard lock(storage_.mutex_);
        if (storage_.writeFailure_) return storage_.writeFailure_;
      }
      return real_->write(text);
    }

   private:
    FailingStorage& storage_;
    std::unique_ptr<AppendStream> real_;
  };

  void set(std::optional<std::string>& failure, std::optional<std::string> value) {
    std::lock_guard lock(mutex_);
    failure = std::move(value);
  }

  SystemLogStorage disk_;
  mutable std::mutex mutex_;
  std::optional<std::string> writeFailure_;
  std::optional<std::string> moveFailure_;
  int moves_ = 0;
};

}  // namespace quellarn::testing
