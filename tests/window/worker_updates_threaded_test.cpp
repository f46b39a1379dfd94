/*
 * Checks that changes a worker thread posts to the form run on the window thread, in order and
 * with their events, in the plain loop as well as inside an open message box. The worker blocks on
 * each post, so the window thread has to settle the platform before it joins the worker.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/event_recorder.h"
#include "support/form_fixture.h"
#include "support/test_worker.h"

namespace quellarn {
namespace {

using Texts = std::vector<std::string>;

class WorkerUpdates : public ::testing::Test, protected FormFixture {
 protected:
  EventRecorder events;
};

TEST_F(WorkerUpdates, AreAppliedOnTheWindowThreadInOrderWithTheirEvents) {
  form.receiveLog.setText("");
  events.watch(form.receiveLog);
  std::vector<std::thread::id> handledOn;
  form.receiveLog.observe([&](Property) { handledOn.push_back(std::this_thread::get_id()); });
  TestWorker receiver(&platform, [this] {
    for (const char* piece : {"01 ", "03 ", "02 "})
      platform.postAndWait([this, piece] { form.receiveLog.append(piece); });
  });
  receiver.Start();
  platform.settle();
  receiver.WaitFor();
  EXPECT_EQ(events.take(), (Texts{"Memo1=01 ", "Memo1=01 03 ", "Memo1=01 03 02 "}));
  EXPECT_EQ(handledOn, std::vector<std::thread::id>(3, std::this_thread::get_id()));
}

TEST_F(WorkerUpdates, AreAppliedWhileAMessageBoxIsOpen) {
  events.watch(form.requestPairs[kSlaveField].decimal);
  events.watch(form.requestPairs[kSlaveField].hex);
  events.watch(form.receiveLog);
  TestWorker receiver(&platform, [this] { platform.postAndWait([this] { form.receiveLog.append("7 "); }); });
  receiver.Start();
  platform.setModalScript([this](const std::string&) { platform.settle(); });
  form.operatorWrite(form.requestPairs[kSlaveField].decimal, "256");
  receiver.WaitFor();
  // 256 opens a message box, and its script lets the append in while the write to Edit3 is still
  // being handled, hence the indented lines. The log was not cleared here, so "7 " lands behind
  // its initial text, Memo1.
  EXPECT_EQ(events.take(), (Texts{"Edit3=256", "  Memo1=Memo17 ", "  Edit2=100"}));
}

}  // namespace
}  // namespace quellarn
