#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "access/assignment_export.h"
#include "access/assignment_record.h"
#include "access/output_commands.h"
#include "platform/controls.h"

namespace quellarn {

constexpr int kAssignmentBuckets = 13;

// The sum of the key's bytes, each taken as unsigned, modulo 13.
int bucketOf(std::string_view key);

// The current assignments of the site, keyed by the worker text: 13 fixed buckets, each a chain with the newest
// insertion first. The table owns its records; nobody outside holds one.
class AssignmentTable {
 public:
  // `hashField` shows the bucket of the last insertion.
  AssignmentTable(TEdit& hashField, AssignmentExport& exportFiles) : hashField_(hashField), export_(exportFiles) {}
  AssignmentTable(const AssignmentTable&) = delete;
  AssignmentTable& operator=(const AssignmentTable&) = delete;

  // Keys are equal when their texts are equal byte for byte.
  const AssignmentRecord* findAssignment(std::string_view key) const;
  // Updates a record of the same worker in place and quietly; otherwise inserts, shows the bucket and exports.
  void storeAssignment(const AssignmentRecord& value);
  // Neither shows nor exports; the caller exports afterwards.
  void removeAssignments(std::string_view key);
  void clearAssignments();
  // Empties the four export files, then adds one line to each per record, in listing order. Writes the table as it
  // was when it began; an export begun inside one of its message boxes has written the newer table whole, and this
  // one then stops.
  void exportAssignments();
  // Worker, cubicle and line of every record, by bucket and newest first, as six appends per record; the table as it
  // was when the walk began.
  void listAssignments(TMemo& listing) const;

 private:
  struct Link {
    AssignmentRecord record;
    std::unique_ptr<Link> next;
  };

  Link* findLink(std::string_view key) const;
  // Copies of the records in listing order. Whatever a write runs inside (a message box's loop, a change handler)
  // may change the table, so nothing written is read from a record of the table itself.
  std::vector<AssignmentRecord> records() const;

  TEdit& hashField_;
  AssignmentExport& export_;
  std::array<std::unique_ptr<Link>, kAssignmentBuckets> buckets_;
  std::uint64_t exportsBegun_ = 0;
};

// The card lookup (the change of the window's worker field): the whole worker text goes, cut to fit, into the worker
// field of `current`; a record of that worker switches its output on.
void switchOnForWorker(const AssignmentTable& table, std::string_view workerText, AssignmentRecord& current,
                       OutputCommands& commands);

}  // namespace quellarn
