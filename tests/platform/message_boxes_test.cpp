/*
 * Checks which texts open a box when show() is called while another box is open. The modal script
 * runs during the open box, so a show() inside it plays a second message arriving, and
 * shownMessages() lists the boxes that did open. A text is held back while its own box is open and
 * may open again afterwards.
 */
#include "platform/message_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/manual_platform.h"

namespace quellarn {
namespace {

using Shown = std::vector<std::string>;

class MessageBoxesTest : public ::testing::Test {
 protected:
  ManualPlatform platform;
  MessageBoxes boxes{platform};
};

TEST_F(MessageBoxesTest, TheSameTextIsNotStackedWhileItsBoxIsOpen) {
  int nestedReturned = 0;
  platform.setModalScript([&](const std::string& text) {
    if (text != "A") return;
    boxes.show("A");  // returns at once, as if shown and closed
    ++nestedReturned;
  });
  boxes.show("A");
  EXPECT_EQ(nestedReturned, 1);
  EXPECT_EQ(platform.shownMessages(), Shown{"A"});
}

TEST_F(MessageBoxesTest, AnotherTextOpensOverAnOpenBox) {
  platform.setModalScript([&](const std::string& text) {
    if (text == "A") boxes.show("B");
    // A lies under B here. If only the topmost box were compared, A and B would open each other
    // without end.
    if (text == "B") boxes.show("A");  // still open underneath
  });
  boxes.show("A");
  EXPECT_EQ(platform.shownMessages(), (Shown{"A", "B"}));
}

TEST_F(MessageBoxesTest, TheSameTextShowsAgainOnceClosed) {
  boxes.show("A");
  boxes.show("A");
  boxes.show("B");
  boxes.show("A");
  EXPECT_EQ(platform.shownMessages(), (Shown{"A", "A", "B", "A"}));
}

TEST_F(MessageBoxesTest, ABoxLeftByAnErrorCountsAsClosed) {
  platform.setModalScript([](const std::string&) { throw std::runtime_error("closed by force"); });
  // The exception passes through show(), which must forget A on the way out, or the next show("A")
  // would be dropped.
  EXPECT_THROW(boxes.show("A"), std::runtime_error);
  platform.setModalScript({});
  boxes.show("A");
  EXPECT_EQ(platform.shownMessages(), (Shown{"A", "A"}));
}

}  // namespace
}  // namespace quellarn
