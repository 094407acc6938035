#include "app/game_mode.h"

#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "platform/null/null_window_system.h"
#include "platform/window_system.h"

namespace {

class GameModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    null_ui::Reset();
    GameMode = 0;
    CreateMainWindow(MainWindowLayout());
    BindClick(kSurvivalRadio, OnSurvivalModeClicked);
    BindClick(kWildernessRadio, OnWildernessModeClicked);
    BindClick(kEndlessRadio, OnEndlessModeClicked);
  }

  static std::string Checked() {
    std::string checked;
    for (const Text& radio : {kSurvivalRadio, kWildernessRadio, kEndlessRadio, kOtherModeRadio}) {
      checked += GetChecked(radio) == 1 ? '1' : '0';
    }
    return checked;
  }
};

TEST_F(GameModeTest, EachClickRecordsItsModeAndLeavesOneChecked) {
  EXPECT_EQ(GameMode, 0);
  null_ui::Click(kWildernessRadio);
  EXPECT_EQ(GameMode, 2);
  EXPECT_EQ(Checked(), "0100");
  null_ui::Click(kEndlessRadio);
  EXPECT_EQ(GameMode, 3);
  EXPECT_EQ(Checked(), "0010");
  null_ui::Click(kSurvivalRadio);
  EXPECT_EQ(GameMode, 1);
  EXPECT_EQ(Checked(), "1000");
  null_ui::Click(kSurvivalRadio);
  EXPECT_EQ(GameMode, 1);
  EXPECT_EQ(Checked(), "1000");
}

TEST_F(GameModeTest, DisabledRadioChangesNothing) {
  null_ui::Click(kEndlessRadio);
  null_ui::Click(kOtherModeRadio);
  EXPECT_EQ(GameMode, 3);
  EXPECT_EQ(Checked(), "0010");
}

// The handlers uncheck the other radios themselves, whatever the window system's group does.
TEST_F(GameModeTest, EachHandlerUnchecksTheOtherTwoRadiosItself) {
  const struct {
    void (*handler)();
    std::int32_t mode;
    const char* checkedAfter;  // 生存模式, 荒野模式, 无尽模式, 单选框4
  } cases[] = {
      {OnSurvivalModeClicked, 1, "1001"},
      {OnWildernessModeClicked, 2, "0101"},
      {OnEndlessModeClicked, 3, "0011"},
  };
  for (const auto& c : cases) {
    for (const Text& radio : {kSurvivalRadio, kWildernessRadio, kEndlessRadio, kOtherModeRadio}) {
      SetChecked(radio, 1);
    }
    c.handler();
    EXPECT_EQ(GameMode, c.mode);
    EXPECT_EQ(Checked(), c.checkedAfter) << "the disabled radio is never touched";
  }
}

TEST_F(GameModeTest, HandlerOfAnUncheckedRadioDoesNothing) {
  // A click event that leaves the radio unchecked records nothing.
  OnWildernessModeClicked();
  EXPECT_EQ(GameMode, 0);
  EXPECT_EQ(Checked(), "1000");
}

}  // namespace
