/*
 * Keeps worker assignments in a small chained hash table and mirrors them into four parallel
 * export files. Lookup, update and removal hash the worker text to one bucket and walk that chain,
 * while the export and the listing work from copies taken beforehand. An update, a removal or a
 * clear leaves the files as they were until the next export. The card lookup at the end turns a
 * found record into a switch-on command.
 */
#include "access/assignment_table.h"

#include <utility>

#include "platform/conversions.h"

namespace quellarn {

int bucketOf(std::string_view key) {
  unsigned sum = 0;
  // The cast makes the bucket independent of whether char is signed. "12" gives 49 + 50 = 99 and
  // 99 % 13 = 8; "21" has the same sum and shares that bucket, so a lookup still has to compare
  // texts.
  for (char c : key) sum += static_cast<unsigned char>(c);
  return static_cast<int>(sum % kAssignmentBuckets);
}

std::vector<AssignmentRecord> AssignmentTable::records() const {
  std::vector<AssignmentRecord> copies;
  for (const std::unique_ptr<Link>& head : buckets_) {
    for (const Link* link = head.get(); link != nullptr; link = link->next.get()) copies.push_back(link->record);
  }
  return copies;
}

AssignmentTable::Link* AssignmentTable::findLink(std::string_view key) const {
  for (Link* link = buckets_[bucketOf(key)].get(); link != nullptr; link = link->next.get()) {
    if (fieldText(link->record.worker) == key) return link;
  }
  return nullptr;
}

const AssignmentRecord* AssignmentTable::findAssignment(std::string_view key) const {
  const Link* link = findLink(key);
  return link == nullptr ? nullptr : &link->record;
}

void AssignmentTable::storeAssignment(const AssignmentRecord& value) {
  const std::string_view key = fieldText(value.worker);
  if (Link* found = findLink(key)) {
    found->record = value;
    return;
  }
  const int bucket = bucketOf(key);
  hashField_.setText(IntToStr(bucket));
  // The old head moves into the new link before the slot is assigned, so the rest of the chain
  // hangs behind the new record.
  buckets_[bucket] = std::make_unique<Link>(Link{value, std::move(buckets_[bucket])});
  exportAssignments();
}

void AssignmentTable::removeAssignments(std::string_view key) {
  // `place` is the owning pointer itself, a bucket head or a link's `next`, so the first link
  // needs no special case. After a removal it already holds the following link and must not
  // advance.
  std::unique_ptr<Link>* place = &buckets_[bucketOf(key)];
  while (*place) {
    if (fieldText((*place)->record.worker) == key) {
      *place = std::move((*place)->next);
    } else {
      place = &(*place)->next;
    }
  }
}

void AssignmentTable::clearAssignments() {
  for (std::unique_ptr<Link>& head : buckets_) head.reset();
}

void AssignmentTable::exportAssignments() {
  using File = AssignmentExport::File;
  const std::vector<AssignmentRecord> table = records();
  const std::uint64_t thisExport = ++exportsBegun_;
  // A failed open shows a box, and the ticks inside it may end or add workers and export again. Lines of this export
  // added after that export would pair the four files' lines wrongly.
  auto superseded = [&] { return exportsBegun_ != thisExport; };
  for (File file : {File::Workers, File::Cubicles, File::Lines, File::Stamps}) {
    export_.truncate(file);
    if (superseded()) return;
  }
  for (const AssignmentRecord& record : table) {
    // One record gives one line to each file, so equal line numbers belong together.
    const std::pair<File, std::string_view> lines[] = {{File::Workers, fieldText(record.worker)},
                                                       {File::Cubicles, fieldText(record.cubicle)},
                                                       {File::Lines, fieldText(record.line)},
                                                       {File::Stamps, fieldText(record.stamp)}};
    for (const auto& [file, text] : lines) {
      export_.appendLine(file, text);
      if (superseded()) return;
    }
  }
}

void AssignmentTable::listAssignments(TMemo& listing) const {
  listing.setText("");
  const std::vector<AssignmentRecord> table = records();
  for (const AssignmentRecord& record : table) {
    listing.append(fieldText(record.worker));
    listing.append(" ");
    listing.append(fieldText(record.cubicle));
    listing.append(" ");
    listing.append(fieldText(record.line));
    listing.append("\r\n");
  }
}

void switchOnForWorker(const AssignmentTable& table, std::string_view workerText, AssignmentRecord& current,
                       OutputCommands& commands) {
  // The lookup uses the field's text after the cut, the form in which stored workers are held too.
  setField(current.worker, workerText);
  const AssignmentRecord* found = table.findAssignment(fieldText(current.worker));
  if (found == nullptr) return;
  commands.loadSwitchOn(accessCodeOf(*found));
}

}  // namespace quellarn
