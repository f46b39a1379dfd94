// The assignment table under random sequences of stores, removals, lookups, listings and exports, against a model
// of its 13 chains kept here. Record fields stay zero-terminated within their widths, and the four export files
// hold the records line for line, in listing order.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "access/assignment_table.h"
#include "fuzz_check.h"
#include "support/form_fixture.h"

namespace {

using quellarn::AssignmentRecord;
using quellarn::fuzz::require;

// A text as a field of `width` bytes keeps it: up to a zero byte, at most width - 1 characters.
std::string kept(std::string_view text, std::size_t width) {
  // find gives npos when there is no zero byte, so the smallest of the three decides: with width
  // 8, "123456789" keeps seven characters, and a text whose first zero byte is at index 2 keeps
  // two.
  return std::string(text.substr(0, std::min({text.find('\0'), text.size(), width - 1})));
}

struct ModelRecord {
  std::string worker, cubicle, line, stamp;
};

// The table as it should be: per bucket, newest insertion first.
class Model {
 public:
  // Sums the key's bytes modulo 13: "12" gives 49 + 50 = 99, so bucket 8, and an empty key gives
  // bucket 0. Reading them as unsigned char keeps bytes above 127 from counting as negative where
  // char is signed.
  static std::size_t bucketOf(std::string_view key) {
    unsigned sum = 0;
    for (unsigned char c : key) sum += c;
    return sum % 13;
  }
  // True when the record is new.
  bool store(const ModelRecord& record) {
    auto& chain = chains_[bucketOf(record.worker)];
    const auto found = std::ranges::find(chain, record.worker, &ModelRecord::worker);
    // A known worker's record is overwritten where it stands; moving it to the front would change
    // the order that the export and listing checks expect.
    if (found != chain.end()) {
      *found = record;
      return false;
    }
    chain.insert(chain.begin(), record);
    return true;
  }
  void remove(const std::string& key) {
    std::erase_if(chains_[bucketOf(key)], [&](const ModelRecord& r) { return r.worker == key; });
  }
  // Walks buckets 0 to 12 and each chain from its front, so records come out by bucket first and
  // by age only within a bucket.
  std::vector<ModelRecord> inListingOrder() const {
    std::vector<ModelRecord> records;
    for (const auto& chain : chains_) records.insert(records.end(), chain.begin(), chain.end());
    return records;
  }

 private:
  std::array<std::vector<ModelRecord>, 13> chains_;
};

template <std::size_t N>
void checkField(const char (&field)[N], const std::string& expected) {
  require(std::memchr(field, '\0', N) != nullptr, "a record field is zero-terminated within its width");
  require(quellarn::fieldText(field) == expected, "a record field holds the text that fits");
}

// Goes from the model to the table only, so a surplus record in the table passes here; the export
// and listing checks compare whole texts and would show it.
void checkRecords(const quellarn::AssignmentTable& table, const Model& model) {
  for (const ModelRecord& expected : model.inListingOrder()) {
    const AssignmentRecord* record = table.findAssignment(expected.worker);
    require(record != nullptr, "a stored worker is found");
    checkField(record->worker, expected.worker);
    checkField(record->cubicle, expected.cubicle);
    checkField(record->line, expected.line);
    checkField(record->workerCopy, expected.worker);
    checkField(record->stamp, expected.stamp);
    require(record->flag == 0, "the flag stays 0");
  }
}

std::string fileBytes(const quellarn::FormFixture& f, std::string_view name) {
  // Binary mode keeps the CR of each line end visible to the comparison. A file that cannot be
  // opened reads as an empty string, which matches only a model without records.
  std::ifstream in(f.exchangeDir.path() / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Text mode writes every line feed as CR LF.
std::string asWritten(std::string_view text) {
  std::string bytes;
  for (char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes;
}

void checkExport(const quellarn::FormFixture& f, const Model& model) {
  constexpr std::array<std::string_view, 4> kFiles = {"data_pr_roz.txt", "data_roz.txt", "data_linka.txt",
                                                      "data_cas_roz.txt"};
  // Entry i is the column written to kFiles[i], so the two arrays must be reordered together.
  constexpr std::array<std::string ModelRecord::*, 4> kColumns = {&ModelRecord::worker, &ModelRecord::cubicle,
                                                                  &ModelRecord::line, &ModelRecord::stamp};
  const std::vector<ModelRecord> records = model.inListingOrder();
  std::vector<long> lineCounts;
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    std::string expected;
    for (const ModelRecord& record : records) {
      const std::string& text = record.*kColumns[i];
      // A line feed kept from the web application's file never becomes a line of its own.
      expected += asWritten(text.substr(0, text.find('\n')) + "\n");
    }
    const std::string bytes = fileBytes(f, kFiles[i]);
    require(bytes == expected, "an export file holds its column of the table, one line per record");
    lineCounts.push_back(std::ranges::count(bytes, '\n'));
  }
  require(std::ranges::all_of(lineCounts, [&](long n) { return n == static_cast<long>(records.size()); }),
          "the four export files hold the same number of lines");
}

void checkListing(const quellarn::TForm1& form, const Model& model) {
  std::string expected;
  // Unlike in the export, a field is not cut at a line feed here: its whole kept text is expected.
  for (const ModelRecord& r : model.inListingOrder()) expected += r.worker + " " + r.cubicle + " " + r.line + "\r\n";
  require(form.assignmentListing.Text() == expected,
          "the listing shows worker, cubicle and line of every record in order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  quellarn::FormFixture f;
  quellarn::TForm1& form = f.form;
  quellarn::AssignmentTable& table = form.assignments();
  Model model;
  // Each insertion exports the whole table, file by file, so the sequences are kept short.
  for (int step = 0; step < 32 && input.remaining_bytes() > 0; ++step) {
    switch (input.ConsumeIntegralInRange<int>(0, 4)) {
      case 0: {
        // The texts may be longer than their fields, 10 against 8 and 30 against 24, so cutting to
        // size is exercised too.
        const std::string worker = input.ConsumeRandomLengthString(10);
        const std::string cubicle = input.ConsumeRandomLengthString(10);
        const std::string line = input.ConsumeRandomLengthString(10);
        const std::string stamp = input.ConsumeRandomLengthString(30);
        AssignmentRecord record;
        quellarn::setField(record.worker, worker);
        quellarn::setField(record.cubicle, cubicle);
        quellarn::setField(record.line, line);
        quellarn::setField(record.workerCopy, worker);
        quellarn::setField(record.stamp, stamp);
        table.storeAssignment(record);
        const ModelRecord expected{kept(worker, 8), kept(cubicle, 8), kept(line, 8), kept(stamp, 24)};
        // The bucket display and the files are checked only when the model reports an insertion;
        // for a replacement this branch expects nothing of them.
        if (model.store(expected)) {
          require(form.hashField.Text() == std::to_string(Model::bucketOf(expected.worker)), "Edit21 shows the bucket");
          checkExport(f, model);
        }
        break;
      }
      case 1: {
        // The key is cut as a stored worker is, so "12345678" removes the record kept as
        // "1234567".
        const std::string key = kept(input.ConsumeRandomLengthString(10), 8);
        table.removeAssignments(key);
        model.remove(key);
        require(table.findAssignment(key) == nullptr, "a removed worker is not found");
        break;
      }
      case 2:
        // Covers what the store branch does not: the files after a removal or a replacement.
        table.exportAssignments();
        checkExport(f, model);
        break;
      case 3:
        table.listAssignments(form.assignmentListing);
        checkListing(form, model);
        break;
      default: {
        // This key is deliberately not cut: with "1234567" stored, looking up "12345678" must find
        // nothing, although their first seven characters agree.
        const std::string key = input.ConsumeRandomLengthString(10);
        const AssignmentRecord* found = table.findAssignment(key);
        const auto records = model.inListingOrder();
        const bool stored = std::ranges::find(records, key, &ModelRecord::worker) != records.end();
        require((found != nullptr) == stored, "a lookup finds exactly the stored workers, by the whole text");
        break;
      }
    }
    // Runs after each step, even a lookup or a listing, so a damaged record shows up at the step
    // that caused it.
    checkRecords(table, model);
  }
  return 0;
}
