// Work the window answers through: clicks reach the window's handlers while the work runs, and
// closing the window waits for the work, which is asked to stop.
#include "ui/busy.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "window_fixture.h"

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

TEST_F(QtWindowTest, AClickIsTakenWhileTheWorkRuns) {
  std::atomic<bool> clicked{false};
  BindClick(kPlayersButton, [&] { clicked = true; });
  QTimer::singleShot(100, Window(), [this] {
    QTest::mouseClick(Control<QPushButton>(kPlayersButton), Qt::LeftButton);
  });
  std::atomic<bool> sawCancel{false};
  EXPECT_EQ(RunWhileAnswering("正在读取",
                              [&](ProgressSink& sink) { WorkUntil(clicked, sink, sawCancel); }),
            WorkEnd::Finished);
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(sawCancel);
  EXPECT_TRUE(Window()->isVisible());
}

TEST_F(QtWindowTest, ClosingTheWindowWhileTheWorkRunsStopsItAndThenCloses) {
  std::atomic<bool> never{false};
  bool visibleAfterClose = false;
  QTimer::singleShot(100, Window(), [] { qt_ui::TheMainWindow()->close(); });
  QTimer::singleShot(200, Window(), [&] { visibleAfterClose = Window()->isVisible(); });
  std::atomic<bool> sawCancel{false};
  EXPECT_EQ(
      RunWhileAnswering("正在读取", [&](ProgressSink& sink) { WorkUntil(never, sink, sawCancel); }),
      WorkEnd::MainWindowClosed);
  EXPECT_TRUE(sawCancel);
  EXPECT_TRUE(visibleAfterClose) << "the window waits for the work";
  EXPECT_FALSE(Window()->isVisible());
}
