#include "app/game_mode.h"

#include <gtest/gtest.h>

#include "app/main_window_layout.h"
#include "ui/controls.h"
#include "ui/null/null_window_system.h"
#include "ui/window_system.h"

namespace {

class GameModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    null_ui::Reset();
    CreateMainWindow(MainWindowLayout());
    BindClick(kSurvivalRadio, [this] { OnSurvivalModeClicked(state); });
    BindClick(kWildernessRadio, [this] { OnWildernessModeClicked(state); });
    BindClick(kEndlessRadio, [this] { OnEndlessModeClicked(state); });
  }

  ProgramState state;

  static std::string Checked() {
    std::string checked;
    for (const Text& radio : {kSurvivalRadio, kWildernessRadio, kEndlessRadio, kOtherModeRadio}) {
      checked += GetChecked(radio) == 1 ? '1' : '0';
    }
    return checked;
  }
};

TEST_F(GameModeTest, EachClickRecordsItsModeAndLeavesOneChecked) {
  EXPECT_EQ(state.form.gameMode, 0);
  null_ui::Click(kWildernessRadio);
  EXPECT_EQ(state.form.gameMode, 2);
  EXPECT_EQ(Checked(), "0100");
  null_ui::Click(kEndlessRadio);
  EXPECT_EQ(state.form.gameMode, 3);
  EXPECT_EQ(Checked(), "0010");
  null_ui::Click(kSurvivalRadio);
  EXPECT_EQ(state.form.gameMode, 1);
  EXPECT_EQ(Checked(), "1000");
  null_ui::Click(kSurvivalRadio);
  EXPECT_EQ(state.form.gameMode, 1);
  EXPECT_EQ(Checked(), "1000");
}

TEST_F(GameModeTest, DisabledRadioChangesNothing) {
  null_ui::Click(kEndlessRadio);
  null_ui::Click(kOtherModeRadio);
  EXPECT_EQ(state.form.gameMode, 3);
  EXPECT_EQ(Checked(), "0010");
}

// The handlers uncheck the other radios themselves, whatever the window system's group does.
TEST_F(GameModeTest, EachHandlerUnchecksTheOtherTwoRadiosItself) {
  const struct {
    void (*handler)(ProgramState&);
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
    c.handler(state);
    EXPECT_EQ(state.form.gameMode, c.mode);
    EXPECT_EQ(Checked(), c.checkedAfter) << "the disabled radio is never touched";
  }
}

TEST_F(GameModeTest, HandlerOfAnUncheckedRadioDoesNothing) {
  // A click event that leaves the radio unchecked records nothing.
  OnWildernessModeClicked(state);
  EXPECT_EQ(state.form.gameMode, 0);
  EXPECT_EQ(Checked(), "1000");
}

// A remembered mode checks its radio and is recorded as a click on it is; a mode the radios do
// not have leaves them as they are.
TEST_F(GameModeTest, ShownModeChecksItsRadio) {
  const struct {
    std::int32_t shown;
    std::int32_t mode;
    const char* checked;
  } cases[] = {{2, 2, "0100"}, {3, 3, "0010"}, {1, 1, "1000"}, {0, 1, "1000"}, {7, 1, "1000"}};
  for (const auto& c : cases) {
    ShowGameMode(state, c.shown);
    EXPECT_EQ(state.form.gameMode, c.mode) << c.shown;
    EXPECT_EQ(Checked(), c.checked) << c.shown;
  }
}

}  // namespace
