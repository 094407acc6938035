// Work beside the window: the progress dialog after half a second, 取消, and closing the window.
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "backend_fixture.h"
#include "tests/ui/contract/progress_work.h"
#include "ui/progress.h"

namespace {

HWND ProgressDialog() {
  return FindTopLevel(GetCurrentProcessId(), L"TamberlodeProgress", nullptr);
}

}  // namespace

TEST_F(Win32WindowTest, ShortWorkShowsNoProgressDialog) {
  ShowAndActivate();
  std::atomic<bool> running{true}, shown{false};
  std::thread watch([&] {
    while (running) {
      shown = shown || ProgressDialog() != nullptr;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  EXPECT_EQ(RunWithProgress("生成存档",
                            [](ProgressSink& sink) {
                              sink.Report({"x", 0});
                              std::this_thread::sleep_for(std::chrono::milliseconds(150));
                            }),
            WorkEnd::Finished);
  running = false;
  watch.join();
  EXPECT_FALSE(shown);
  EXPECT_TRUE(IsWindowEnabled(Window()));
}

TEST_F(Win32WindowTest, LongWorkShowsTheProgressDialogWhoseCancelStopsIt) {
  ShowAndActivate();
  std::wstring title, text, button;
  int position = -1;
  HWND owner = nullptr;
  bool mainWindowEnabled = true;
  // The user waits for the dialog to show the latest report, reads it and presses 取消.
  std::thread user([&] {
    HWND dialog = nullptr;
    HWND bar = nullptr;
    if (!WaitUntil([&] {
          dialog = ProgressDialog();
          bar = dialog == nullptr ? nullptr : FindFirstOfClass(dialog, PROGRESS_CLASSW, false);
          return bar != nullptr && SendMessageW(bar, PBM_GETPOS, 0, 0) == 500;
        })) {
      return;
    }
    title = WindowText(dialog);
    text = WindowText(FindFirstOfClass(dialog, L"Static", true));
    position = static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0));
    owner = GetWindow(dialog, GW_OWNER);
    mainWindowEnabled = IsWindowEnabled(Window()) != 0;
    HWND cancel = FindDescendantById(dialog, IDCANCEL);
    button = WindowText(cancel);
    PostMessageW(cancel, BM_CLICK, 0, 0);
  });
  std::atomic<bool> sawCancel{false};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(
      RunWithProgress("生成存档", [&](ProgressSink& sink) { WorkUntilCancelled(sink, sawCancel); }),
      WorkEnd::Finished);
  user.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_TRUE(sawCancel);
  EXPECT_EQ(title, L"生成存档");
  EXPECT_EQ(text, L"正在复制模组 workshop-1：文件 1/2，0.5/1.0 MB");
  EXPECT_EQ(button, L"取消");
  EXPECT_EQ(position, 500);
  EXPECT_EQ(owner, Window());
  EXPECT_FALSE(mainWindowEnabled) << "the main window takes no input meanwhile";
  EXPECT_EQ(ProgressDialog(), nullptr) << "the dialog goes with the work";
  EXPECT_TRUE(IsWindowEnabled(Window()));
}

TEST_F(Win32WindowTest, ClosingTheWindowDuringTheWorkStopsItAndThenCloses) {
  ShowAndActivate();
  HWND window = Window();
  std::thread user([window] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  std::atomic<bool> sawCancel{false};
  EXPECT_EQ(
      RunWithProgress("生成存档", [&](ProgressSink& sink) { WorkUntilCancelled(sink, sawCancel); }),
      WorkEnd::MainWindowClosed);
  user.join();
  EXPECT_TRUE(sawCancel);
  EXPECT_FALSE(IsWindow(window));
  MSG message;
  EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
      << "the message loop ends as after any close";
}

// Holds the progress dialog on the screen for tests/ui/win32/progress_picture.sh, for as many
// seconds as TAMBERLODE_PICTURE_SECONDS says.
TEST_F(Win32WindowTest, ProgressDialogHeldForAPicture) {
  const char* seconds = std::getenv("TAMBERLODE_PICTURE_SECONDS");
  if (seconds == nullptr) GTEST_SKIP() << "only for tests/ui/win32/progress_picture.sh";
  ShowAndActivate();
  const int hold = std::atoi(seconds);
  std::thread user([hold] {
    std::this_thread::sleep_for(std::chrono::seconds(hold));
    if (HWND dialog = ProgressDialog())
      PostMessageW(FindDescendantById(dialog, IDCANCEL), BM_CLICK, 0, 0);
  });
  std::atomic<bool> sawCancel{false};
  EXPECT_EQ(RunWithProgress(
                "生成存档",
                [&](ProgressSink& sink) { WorkUntilCancelled(sink, sawCancel, kPictureProgress); }),
            WorkEnd::Finished);
  user.join();
  EXPECT_TRUE(sawCancel);
}
