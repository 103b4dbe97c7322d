// A signal's work through the one error path: the slot takes the signal's arguments it wants, and
// an error thrown in it is shown once and goes no further into Qt.
#include "display/command_slot.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabBar>

#include "core/range_error.h"
#include "message_recorder.h"

namespace {

struct TForm {
  void Toggle(bool on) { toggles.push_back(on); }
  void Fail() { throw RangeError("seat out of range: 7"); }
  std::vector<bool> toggles;
};

TEST(CommandSlot, SlotsTakeTheArgumentsTheyWantAndAnErrorIsShownOnce) {
  MessageRecorder messages;
  TForm form;
  QCheckBox box;
  int clicks = 0;
  QObject::connect(&box, &QCheckBox::toggled, &box, Guarded(&form, &TForm::Toggle));
  QObject::connect(&box, &QCheckBox::clicked, &box, Guarded([&] { ++clicks; }));
  QObject::connect(&box, &QCheckBox::clicked, &box, Guarded(&form, &TForm::Fail));
  box.click();
  box.click();
  EXPECT_EQ(form.toggles, (std::vector<bool>{true, false}));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(messages.shown, std::vector<std::string>(2, "The command stopped.\n\nA value out of its range was met.\n\n"
                                                        "(seat out of range: 7)"));
  // an event handler's answer, or the one given for a failure
  EXPECT_FALSE(GuardedAnswer(true, [] { return false; }));
  EXPECT_TRUE(GuardedAnswer(true, []() -> bool { throw RangeError("suit out of range: 9"); }));
  EXPECT_EQ(messages.shown.size(), 3u);
}

}  // namespace
