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
  void create() { form.dispatch().run([this] { form.FormCreate(&form); }); }
};

TEST_F(StartUp, TheSeventeenWritesRunTheirHandlersInOrder) {
  EventRecorder events;
  for (TTextControl* field : std::initializer_list<TTextControl*>{
           &form.Edit2, &form.Edit4, &form.Edit6, &form.Edit8, &form.Edit10, &form.Edit11, &form.Edit3, &form.Edit5,
           &form.Edit7, &form.Edit9, &form.Edit22, &form.Edit23, &form.Edit24, &form.Edit26, &form.Memo6,
           &form.Edit15, &form.Edit16, &form.Edit17, &form.Edit18}) {
    events.watch(*field);
  }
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
  put("rozSQLlinka.txt", "2\r\n");
  put("ukonceni.txt", "0");
  create();

  const std::vector<std::pair<const TTextControl*, std::string>> expected = {
      {&form.Edit2, "00"},  {&form.Edit4, "00"},   {&form.Edit6, "0000"}, {&form.Edit8, "0000"},
      {&form.Edit10, "00"}, {&form.Edit11, "0000"}, {&form.Edit22, "00"},  {&form.Edit24, "00"},
      {&form.Memo1, ""},    {&form.Memo5, ""},      {&form.Edit1, ""},     {&form.Memo6, ""},
      {&form.Edit16, "0"},  {&form.Edit12, "100"},  {&form.Edit13, "1"},   {&form.Edit14, "2\n"},
      {&form.Edit31, "Edit31"}};
  for (const auto& [field, text] : expected) EXPECT_EQ(field->Text(), text) << field->Name();
  EXPECT_EQ(utf8FromCp1250(form.Label18.Caption()), "COM je uzavřen....");
  EXPECT_FALSE(form.Button4.Enabled());
  EXPECT_FALSE(form.GroupBox3.Enabled());
  EXPECT_TRUE(form.Button3.Enabled());
  EXPECT_TRUE(form.Timer1.Enabled());
  EXPECT_TRUE(form.Timer2.Enabled());
  EXPECT_FALSE(form.Timer3.Enabled());
  EXPECT_TRUE(messages().empty());
  for (const char* sum : {"sumpracovnik.txt", "sumkobka.txt", "sumlinka.txt"}) {
    EXPECT_EQ(testing::readBytes(exchangeDir.path() / sum), std::string("0") + std::string(24, '\0')) << sum;
  }
}

TEST_F(StartUp, AMissingExchangeDirectoryShowsTheMessageForEachFileAndStartUpGoesOn) {
  std::filesystem::remove_all(exchangeDir.path());
  create();
  EXPECT_EQ(messages(), Texts(7, "Soubor text.txt se nepodařilo otevřít."));
  EXPECT_EQ(form.Edit12.Text(), "");
  EXPECT_EQ(form.Edit13.Text(), "");
  EXPECT_EQ(form.Edit14.Text(), "");
  EXPECT_TRUE(form.Timer1.Enabled());
}

TEST_F(StartUp, QuitAsksTheLoopToEndAndWritesZeroIntoTheAssignmentFiles) {
  put("rozSQLpracovnik.txt", "100");
  create();
  form.operatorClick(form.Button5);
  EXPECT_TRUE(platform.quitRequested());
  for (const char* name : {"rozSQLpracovnik.txt", "rozSQLkobka.txt", "rozSQLlinka.txt"}) {
    EXPECT_EQ(testing::readBytes(exchangeDir.path() / name), "0") << name;
  }
}

}  // namespace
}  // namespace quellarn
