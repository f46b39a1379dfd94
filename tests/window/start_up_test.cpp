/*
 * Checks what creating the form does to its fields, timers and exchange files, and what quitting
 * leaves behind. Each test prepares the exchange directory first, then runs FormCreate through
 * create(), because start-up reads the files as it goes. One test follows the order of the writes
 * and their nested handlers, another the resulting state, and the last two a missing directory and
 * the quit button.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp1250.h"
#include "support/event_recorder.h"
#include "support/file_bytes.h"
#include "support/form_fixture.h"

namespace quellarn {
namespace {

using Texts = std::vector<std::string>;

class StartUp : public ::testing::Test, protected FormFixture {
 protected:
  // Runs as an event of the form's dispatcher, so an error leaving FormCreate would end up in
  // messages() instead of ending the test.
  void create() { form.dispatch().run([this] { form.FormCreate(&form); }); }
};

TEST_F(StartUp, TheSeventeenWritesRunTheirHandlersInOrder) {
  EventRecorder events;
  for (const RequestFieldPair& pair : form.requestPairs) {
    events.watch(pair.hex);
    events.watch(pair.decimal);
  }
  for (TTextControl* field : std::initializer_list<TTextControl*>{&form.workerField, &form.cardNumber, &form.cardLatch,
                                                                  &form.byteDigit, &form.registerDigit}) {
    events.watch(*field);
  }
  // Edit10 appears twice: it is first written as "0000", then Edit11's handler shortens it to
  // "00", the value the next test expects to remain.
  create();
  // Emptying the receive log first lets the recognizer empty Edit17 and Edit18, so their own writes later fire nothing.
  EXPECT_EQ(events.take(), (Texts{"Edit17=", "Edit18=", "Edit2=00",   "Edit4=00",   "Edit6=0000", "Edit8=0000",  "Edit10=0000",
                                  "Edit11=0000", "  Edit10=00", "Edit3=00",   "Edit5=00",    "Edit7=00",
                                  "Edit9=00",    "Edit23=0",   "  Edit22=00", "Edit26=0",    "  Edit24=00",
                                  "Memo6=0",     "Edit15=",    "Edit16=0",   "Memo6="}));
}

TEST_F(StartUp, LeavesTheWindowInItsStartUpState) {
  put("rozSQLpracovnik.txt", "100");
  put("rozSQLkobka.txt", "1");
  // The line end is there on purpose: the field is expected to show "2\n", so the carriage return
  // is dropped on the way.
  put("rozSQLlinka.txt", "2\r\n");
  put("ukonceni.txt", "0");
  create();

  const std::vector<std::pair<const TTextControl*, std::string>> expected = {
      {&form.requestPairs[kSlaveField].hex, "00"},
      {&form.requestPairs[kFunctionField].hex, "00"},
      {&form.requestPairs[kStartRegisterField].hex, "0000"},
      {&form.requestPairs[kCountField].hex, "0000"},
      {&form.requestPairs[kDataBytesField].hex, "00"},
      {&form.requestPairs[kDataBytesField].decimal, "0000"},
      {&form.requestPairs[kSwitchHighField].hex, "00"},
      {&form.requestPairs[kSwitchLowField].hex, "00"},
      {&form.receiveLog, ""},
      {&form.assignmentListing, ""},
      {&form.terminalLine, ""},
      {&form.workerField, ""},
      {&form.cardLatch, "0"},
      {&form.workerFromFile, "100"},
      {&form.cubicleFromFile, "1"},
      {&form.lineFromFile, "2\n"},
      {&form.endOfWorkField, "Edit31"}};
  for (const auto& [field, text] : expected) EXPECT_EQ(field->Text(), text) << field->Name();
  // The caption is held in code page 1250 and has to be converted before it can equal the UTF-8
  // literal.
  EXPECT_EQ(utf8FromCp1250(form.portStatus.Caption()), "COM je uzavřen....");
  EXPECT_FALSE(form.disconnectButton.Enabled());
  EXPECT_FALSE(form.communication.Enabled());
  EXPECT_TRUE(form.connectButton.Enabled());
  EXPECT_TRUE(form.sendTimer.Enabled());
  EXPECT_TRUE(form.filePollTimer.Enabled());
  EXPECT_FALSE(form.latchResetTimer.Enabled());
  EXPECT_TRUE(messages().empty());
  for (const char* sum : {"sumpracovnik.txt", "sumkobka.txt", "sumlinka.txt"}) {
    // Each file is 25 bytes long, a "0" and 24 zero bytes. The zeros are built by count because a
    // plain literal would be cut at the first one.
    EXPECT_EQ(testing::readBytes(exchangeDir.path() / sum), std::string("0") + std::string(24, '\0')) << sum;
  }
}

TEST_F(StartUp, AMissingExchangeDirectoryShowsTheMessageForEachFileAndStartUpGoesOn) {
  // Removed after the fixture has set it up, so the files cannot be opened during start-up.
  std::filesystem::remove_all(exchangeDir.path());
  create();
  EXPECT_EQ(messages(), Texts(7, "Soubor text.txt se nepodařilo otevřít."));
  // The field is emptied rather than left with its design text when its file cannot be read.
  EXPECT_EQ(form.workerFromFile.Text(), "");
  EXPECT_EQ(form.cubicleFromFile.Text(), "");
  EXPECT_EQ(form.lineFromFile.Text(), "");
  // A running timer shows that start-up got past the failed files.
  EXPECT_TRUE(form.sendTimer.Enabled());
}

TEST_F(StartUp, QuitAsksTheLoopToEndAndWritesZeroIntoTheAssignmentFiles) {
  put("rozSQLpracovnik.txt", "100");
  create();
  form.operatorClick(form.quitButton);
  // The click only requests the end, so the test goes on and can read the files.
  EXPECT_TRUE(platform.quitRequested());
  // Only the first of these was put there by the test; the other two must hold "0" as well.
  for (const char* name : {"rozSQLpracovnik.txt", "rozSQLkobka.txt", "rozSQLlinka.txt"}) {
    EXPECT_EQ(testing::readBytes(exchangeDir.path() / name), "0") << name;
  }
}

}  // namespace
}  // namespace quellarn
