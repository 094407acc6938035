// Reading the window waits for runs beside it: the window keeps handling the user's input, the
// button that needs the reading waits with a busy line, a long reading shows a progress dialog,
// and closing the window waits for the reading without showing its result.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "app/main_window_layout.h"
#include "app/program.h"
#include "platform/process_list.h"
#include "tests/support/game_scripts.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"
#include "ui/choices_dialog.h"
#include "ui/controls.h"
#include "ui/null/null_window_system.h"

namespace {

// Enough Lua to keep the reading process busy while the window handles the user's action.
const std::string kSlowOptionsMod = Utf8(
    u8R"(name = "慢慢读"
all_clients_require_mod = true
local n = 0
for i = 1, 200000 do n = n + i end
configuration_options = {
  { name = "lang", label = "语言",
    options = {{description = "English", data = "en"}, {description = "中文", data = "zh"}},
    default = "en" },
})");

// What the window showed while the reading ran.
struct Seen {
  bool ran = false;
  bool buttonEnabled = true;
  Text line;
  bool windowShown = false;
};

class WindowJobsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    null_ui::Reset();
    WriteTestFile(temp_ / "client\\mods\\workshop-1\\modinfo.lua", kSlowOptionsMod);
    WriteTestFile(temp_ / "run\\tamberlode.ini", "[1]\r\n1=" + (temp_ / "client") +
                                                     "\r\n2=" + (temp_ / "server") +
                                                     "\r\nClusterKey=abcdefghijklmn\r\n");
    WriteGameScripts(temp_ / "server");
  }

  void Run(const std::function<void()>& user) {
    null_ui::SetUserSession(user);
    ASSERT_EQ(RunProgramIn(ProgramFoldersIn(temp_ / "run"), TestReader(), state_), 0);
  }

  // The world's options are read only once the user has acted, then they take a while longer:
  // a slow disk's first reading after a game update.
  void SlowWorldLoad(std::shared_future<void> userActed, std::chrono::milliseconds more) {
    state_.loadWorldOptions = [userActed, more](const Text& serverRoot, const Text& clientRoot,
                                                const ReaderCommand& reader,
                                                const Text& cacheFolder,
                                                const StopAsked& stopAsked) {
      userActed.wait_for(std::chrono::seconds(20));
      std::this_thread::sleep_for(more);
      return LoadWorldOptions(serverRoot, clientRoot, reader, cacheFolder, stopAsked);
    };
  }

  TempFolder temp_;
  ProgramState state_;
};

// The reading processes of this test program that are still running.
int ReadersLeft() {
  const ReaderCommand reader = TestReader();
  int left = 0;
  for (const platform::ProcessRow& row : platform::RunningProcesses()) {
    if (row.executable == reader.executable && row.arguments == reader.arguments) ++left;
  }
  return left;
}

const Text kWorldLine = "正在读取游戏的世界选项（scripts.zip）…";

TEST_F(WindowJobsTest, TheWindowTakesInputWhileTheWorldsOptionsAreRead) {
  std::promise<void> acted;
  SlowWorldLoad(acted.get_future().share(), std::chrono::milliseconds(1200));
  Seen seen;
  Text lineAfter;
  bool buttonAfter = false;
  Run([&] {
    null_ui::PostUserAction([&] {
      seen.ran = true;
      seen.buttonEnabled = null_ui::ControlEnabled(kWorldButton);
      seen.line = GetControlText(kModStatus);
      // The form is filled and another dialog opens while the reading goes on.
      null_ui::TypeText(kNameEdit, "边读边填");
      null_ui::Click(kPlayersButton);
      acted.set_value();
    });
    null_ui::Click(kWorldButton);
    buttonAfter = null_ui::ControlEnabled(kWorldButton);
    lineAfter = GetControlText(kModStatus);
  });
  EXPECT_TRUE(seen.ran);
  EXPECT_FALSE(seen.buttonEnabled);
  EXPECT_EQ(seen.line, kWorldLine);
  EXPECT_EQ(null_ui::ShownListsDialogs().size(), 1u);
  EXPECT_EQ(state_.form.clusterName, Text());  // read from the control at generation only
  // Longer than a second: a progress dialog said what was read.
  EXPECT_EQ(null_ui::OpenedProgressDialogs(), std::vector<Text>{"正在读取"});
  ASSERT_FALSE(null_ui::ShownProgress().empty());
  EXPECT_EQ(null_ui::ShownProgress()[0].text, kWorldLine);
  // Then the dialog of the world opened, and the window was as before.
  ASSERT_EQ(null_ui::ShownChoicesDialogs().size(), 1u);
  EXPECT_EQ(null_ui::ShownChoicesDialogs()[0].title, "世界设置");
  EXPECT_TRUE(buttonAfter);
  EXPECT_EQ(lineAfter, "共 1 个模组");
}

TEST_F(WindowJobsTest, ClosingTheWindowWhileTheWorldIsReadClosesItOnceTheReadingReturns) {
  std::promise<void> acted;
  SlowWorldLoad(acted.get_future().share(), std::chrono::milliseconds(0));
  Seen seen;
  bool shownAfter = true;
  Run([&] {
    null_ui::PostUserAction([&] {
      null_ui::PressEscape();
      seen.ran = true;
      seen.windowShown = null_ui::MainWindowShown();
      acted.set_value();
    });
    null_ui::Click(kWorldButton);
    shownAfter = null_ui::MainWindowShown();
  });
  EXPECT_TRUE(seen.ran);
  EXPECT_TRUE(seen.windowShown);  // the close waited for the reading
  EXPECT_FALSE(shownAfter);
  EXPECT_TRUE(null_ui::ShownChoicesDialogs().empty());
  EXPECT_TRUE(null_ui::ShownDialogs().empty());
}

TEST_F(WindowJobsTest, CancelInTheProgressDialogLeavesTheWorldUnopened) {
  std::promise<void> acted;
  acted.set_value();
  SlowWorldLoad(acted.get_future().share(), std::chrono::milliseconds(1500));
  // The user presses 取消 as soon as the dialog shows.
  std::function<void()> cancelOnceShown = [&] {
    if (null_ui::OpenedProgressDialogs().empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      null_ui::PostUserAction(cancelOnceShown);
      return;
    }
    null_ui::PressProgressCancel();
  };
  bool buttonAfter = false;
  Run([&] {
    null_ui::PostUserAction(cancelOnceShown);
    null_ui::Click(kWorldButton);
    buttonAfter = null_ui::ControlEnabled(kWorldButton);
  });
  EXPECT_EQ(null_ui::OpenedProgressDialogs().size(), 1u);
  EXPECT_TRUE(null_ui::ShownChoicesDialogs().empty());
  EXPECT_TRUE(buttonAfter);
  EXPECT_FALSE(state_.worldOptions.has_value());
}

TEST_F(WindowJobsTest, TheOptionsButtonWaitsWhileAModsOptionsAreRead) {
  Seen seen;
  Run([&] {
    null_ui::PostUserAction([&] {
      seen.ran = true;
      seen.buttonEnabled = null_ui::ControlEnabled(kOptionsButton);
      seen.line = GetControlText(kModStatus);
    });
    null_ui::SelectListRow(kModList, 0);
    null_ui::Click(kOptionsButton);
  });
  EXPECT_TRUE(seen.ran);
  EXPECT_FALSE(seen.buttonEnabled);
  EXPECT_EQ(seen.line, "正在读取“慢慢读”的设置…");
  ASSERT_EQ(null_ui::ShownChoicesDialogs().size(), 1u);
  EXPECT_EQ(null_ui::ShownChoicesDialogs()[0].rows.size(), 1u);
}

TEST_F(WindowJobsTest, ClosingTheWindowDuringASlowScanEndsTheScanAndItsReadingProcess) {
  // Files the reading process stalls on: each waits the whole time allowed for one, and the
  // process is started again for the next; read to the end, the scan would take many times the
  // seconds allowed below.
  for (int i = 2; i <= 40; ++i) {
    WriteTestFile(temp_ / ("client\\mods\\" + kStallTheReader + IntToText(i) + "\\modinfo.lua"),
                  "name = \"mod\" all_clients_require_mod = true");
  }
  ASSERT_EQ(ReadersLeft(), 0);
  int readersWhileScanning = 0;
  null_ui::PostUserAction([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    readersWhileScanning = ReadersLeft();
    null_ui::PressEscape();
  });
  bool sessionRan = false;
  const auto start = std::chrono::steady_clock::now();
  Run([&] { sessionRan = true; });
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8))
      << "the scan went on after the close";
  EXPECT_GE(readersWhileScanning, 1);  // a scan runs two
  EXPECT_EQ(ReadersLeft(), 0);
  EXPECT_FALSE(sessionRan) << "the closed window runs no message loop";
  EXPECT_FALSE(null_ui::MainWindowShown());
  // Nothing is said of the files left unread.
  EXPECT_TRUE(null_ui::ShownDialogs().empty());
}

TEST_F(WindowJobsTest, ADialogKeptOpenDuringTheScanLosesNoMod) {
  for (int i = 2; i <= 6; ++i) {
    WriteTestFile(temp_ / ("client\\mods\\workshop-" + IntToText(i) + "\\modinfo.lua"),
                  "name = \"mod " + IntToText(i) + "\" all_clients_require_mod = true");
  }
  // The players dialog opens as the scan starts and stays open for longer than the reading
  // process's time for a file.
  null_ui::PlayListsDialogs([](null_ui::OpenLists&) {
    std::this_thread::sleep_for(kModInfoTime * 3);
    return false;
  });
  null_ui::PostUserAction([] { null_ui::Click(kPlayersButton); });
  int rows = 0;
  Run([&] { rows = GetListItemCount(kModList); });
  EXPECT_EQ(null_ui::ShownListsDialogs().size(), 1u);
  EXPECT_EQ(rows, 6);
  EXPECT_TRUE(null_ui::ShownDialogs().empty()) << "no file was left unread";
}

}  // namespace
