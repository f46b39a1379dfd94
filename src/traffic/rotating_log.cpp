/*
 * Collects lines in memory and appends them to a file, moving the file aside when the next line
 * would pass the limit. stream_ is empty until the first line and after any failure, and size_
 * counts the file together with the held lines. The two trouble reports are separate, so a refused
 * move and a failed write are each told and ended on their own.
 */
#include "traffic/rotating_log.h"

namespace quellarn {

RotatingLog::RotatingLog(std::string name, std::string path, std::uint64_t maxBytes, LogStorage& storage,
                         std::ostream& diagnostics)
    : name_(std::move(name)),
      path_(std::move(path)),
      maxBytes_(maxBytes),
      storage_(storage),
      writing_(diagnostics),
      rotating_(diagnostics) {}

std::string RotatingLog::prefix() const { return "quellarn: " + name_ + " " + path_ + ": "; }

void RotatingLog::add(std::string_view line) {
  // Opened at the first line, so that what the file holds already counts; after a failure only flush() tries again.
  if (!stream_ && !writing_.standing()) open();
  // An empty file takes even a line longer than the limit, as rotating would gain nothing.
  if (stream_ && !rotationRefused_ && size_ > 0 && size_ + line.size() > maxBytes_) {
    // The held lines were counted for the old file and must reach it before the move. A failed
    // write closes the stream, hence the second test.
    flush();
    if (stream_) rotate();
  }
  held_ += line;
  size_ += line.size();
  ++heldLines_;
  if (held_.size() >= kMostHeld) flush();
}

void RotatingLog::flush() {
  rotationRefused_ = false;
  if (held_.empty()) return;
  if (!stream_ && !open()) return;
  if (auto failure = stream_->write(held_)) return drop(*failure);
  held_.clear();
  heldLines_ = 0;
  if (writing_.standing()) {
    writing_.end(prefix() + "written again, " + std::to_string(lostLines_) + " lines lost meanwhile");
    lostLines_ = 0;
  }
}

bool RotatingLog::open() {
  LogStorage::Opened opened = storage_.openForAppend(path_);
  if (!opened.stream) {
    drop(opened.failure);
    return false;
  }
  stream_ = std::move(opened.stream);
  // Lines still held will go to this file, so they count already.
  size_ = opened.size + held_.size();
  return true;
}

void RotatingLog::rotate() {
  // Closed first: some systems will not move a file that is open.
  stream_.reset();
  const std::string older = path_ + ".1";
  if (auto failure = storage_.move(path_, older)) {
    rotating_.trouble(prefix() + "cannot be moved to " + older + ": " + *failure + "; it grows on");
    // Set after the flush in add() has cleared it, so it stands until the next flush.
    rotationRefused_ = true;
  } else if (rotating_.standing()) {
    rotating_.end(prefix() + "moved to " + older + " again");
  }
  // Opened again after a refused move too; the size then comes from the old file, which goes on
  // growing.
  open();
}

void RotatingLog::drop(const std::string& failure) {
  stream_.reset();
  writing_.trouble(prefix() + "cannot be written: " + failure + "; the program goes on without it");
  lostLines_ += heldLines_;
  held_.clear();
  heldLines_ = 0;
}

}  // namespace quellarn
