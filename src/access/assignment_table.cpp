#include "access/assignment_table.h"

#include "platform/conversions.h"

namespace quellarn {

int bucketOf(std::string_view key) {
  unsigned sum = 0;
  for (char c : key) sum += static_cast<unsigned char>(c);
  return static_cast<int>(sum % kAssignmentBuckets);
}

template <typename Visit>
void AssignmentTable::forEachRecord(Visit visit) const {
  for (const std::unique_ptr<Link>& head : buckets_) {
    for (const Link* link = head.get(); link != nullptr; link = link->next.get()) visit(link->record);
  }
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
  buckets_[bucket] = std::make_unique<Link>(Link{value, std::move(buckets_[bucket])});
  exportAssignments();
}

void AssignmentTable::removeAssignments(std::string_view key) {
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
  for (File file : {File::Workers, File::Cubicles, File::Lines, File::Stamps}) export_.truncate(file);
  forEachRecord([this](const AssignmentRecord& record) {
    export_.appendLine(File::Workers, fieldText(record.worker));
    export_.appendLine(File::Cubicles, fieldText(record.cubicle));
    export_.appendLine(File::Lines, fieldText(record.line));
    export_.appendLine(File::Stamps, fieldText(record.stamp));
  });
}

void AssignmentTable::listAssignments(TMemo& listing) const {
  listing.setText("");
  forEachRecord([&listing](const AssignmentRecord& record) {
    listing.append(fieldText(record.worker));
    listing.append(" ");
    listing.append(fieldText(record.cubicle));
    listing.append(" ");
    listing.append(fieldText(record.line));
    listing.append("\r\n");
  });
}

void switchOnForWorker(const AssignmentTable& table, std::string_view workerText, AssignmentRecord& current,
                       OutputCommands& commands) {
  setField(current.worker, workerText);
  const AssignmentRecord* found = table.findAssignment(fieldText(current.worker));
  if (found == nullptr) return;
  commands.loadSwitchOn(accessCodeOf(*found));
}

}  // namespace quellarn
