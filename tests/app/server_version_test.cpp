// A dedicated server older than the game is said once when the window opens.
#include <gtest/gtest.h>

#include "app/program.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"
#include "ui/null/null_window_system.h"

namespace {

class ServerVersionTest : public ::testing::Test {
 protected:
  // Both folders exist and are saved, so no picker opens and a dialog that shows is about
  // something else, here the versions.
  void SetUp() override {
    null_ui::Reset();
    MakeTestFolders(temp_ / "client\\mods");
    MakeTestFolders(temp_ / "server");
    WriteTestFile(temp_ / "run\\tamberlode.ini",
                  "[1]\r\n1=" + (temp_ / "client") + "\r\n2=" + (temp_ / "server") + "\r\n");
  }

  // Runs the program once with a user who does nothing and returns the text of each dialog in
  // order. It does not reset the window system, so a second call in one test needs a Reset before
  // it.
  std::vector<Text> Shown() {
    ProgramState state;
    null_ui::SetUserSession([] {});
    EXPECT_EQ(RunProgramIn(ProgramFoldersIn(temp_ / "run"), TestReader(), state), 0);
    std::vector<Text> texts;
    for (const null_ui::ShownDialog& dialog : null_ui::ShownDialogs()) texts.push_back(dialog.text);
    return texts;
  }

  TempFolder temp_;
};

TEST_F(ServerVersionTest, AnOlderServerIsSaidOnce) {
  WriteTestFile(temp_ / "client\\version.txt", "638228\n");
  WriteTestFile(temp_ / "server\\version.txt", "620001\n");
  const std::vector<Text> shown = Shown();
  ASSERT_EQ(shown.size(), 1u);
  // Position 0 means the message begins with this sentence; 620001 is the lower build, so the
  // server is the older one.
  EXPECT_EQ(shown[0].find("专用服务器的版本（620001）比游戏客户端（638228）旧"), 0u) << shown[0];
}

TEST_F(ServerVersionTest, TheSameBuildOrNoneKnownSaysNothing) {
  WriteTestFile(temp_ / "client\\version.txt", "638228\n");
  EXPECT_TRUE(Shown().empty()) << "no version.txt of the server";
  WriteTestFile(temp_ / "server\\version.txt", "638228\n");
  null_ui::Reset();
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
