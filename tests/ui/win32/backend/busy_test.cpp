// Work the window answers through: clicks reach the window's handlers while the work runs, and
// closing the window waits for the work, which is asked to stop.
#include "ui/busy.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/main_window_layout.h"
#include "backend_fixture.h"

namespace {

// Work that runs until the flag is set or it is asked to stop, and a little longer.
void WorkUntil(const std::atomic<bool>& flag, ProgressSink& sink, std::atomic<bool>& sawCancel) {
  const auto start = std::chrono::steady_clock::now();
  while (!flag && !sink.CancelRequested() &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  sawCancel = sink.CancelRequested();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

}  // namespace

TEST_F(Win32WindowTest, AClickIsTakenWhileTheWorkRuns) {
  ShowAndActivate();
  std::atomic<bool> clicked{false};
  BindClick(kPlayersButton, [&] { clicked = true; });
  HWND button = Control(kPlayersButton);
  ASSERT_NE(button, nullptr);
  std::thread user([button] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    PostMessageW(button, BM_CLICK, 0, 0);
  });
  std::atomic<bool> sawCancel{false};
  EXPECT_EQ(RunWhileAnswering("正在读取",
                              [&](ProgressSink& sink) { WorkUntil(clicked, sink, sawCancel); }),
            WorkEnd::Finished);
  user.join();
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(sawCancel);
  EXPECT_TRUE(IsWindowVisible(Window()));
}

TEST_F(Win32WindowTest, ClosingTheWindowWhileTheWorkRunsStopsItAndThenCloses) {
  ShowAndActivate();
  std::atomic<bool> never{false};
  std::atomic<bool> visibleAfterClose{false};
  HWND window = Window();
  std::thread user([&, window] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    PostMessageW(window, WM_CLOSE, 0, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    visibleAfterClose = IsWindowVisible(window) != 0;
  });
  std::atomic<bool> sawCancel{false};
  EXPECT_EQ(
      RunWhileAnswering("正在读取", [&](ProgressSink& sink) { WorkUntil(never, sink, sawCancel); }),
      WorkEnd::MainWindowClosed);
  user.join();
  EXPECT_TRUE(sawCancel);
  EXPECT_TRUE(visibleAfterClose) << "the window waits for the work";
  EXPECT_FALSE(IsWindow(window));
}
