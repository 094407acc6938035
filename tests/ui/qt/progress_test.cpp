// Work beside the window: the progress dialog after half a second, 取消, and closing the window.
#include "ui/progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/ui/contract/progress_work.h"
#include "window_fixture.h"

namespace {

QProgressDialog* ShownProgressDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible()) {
      return dialog;
    }
  }
  return nullptr;
}

}  // namespace

TEST_F(QtWindowTest, ShortWorkShowsNoProgressDialog) {
  bool shown = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] { shown = shown || ShownProgressDialog(); });
  watch.start(20);
  bool ran = false;
  EXPECT_EQ(RunWithProgress("生成存档",
                            [&](ProgressSink& sink) {
                              sink.Report({"x", 0});
                              std::this_thread::sleep_for(std::chrono::milliseconds(150));
                              ran = true;
                            }),
            WorkEnd::Finished);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(Window()->isVisible());
}

TEST_F(QtWindowTest, LongWorkShowsTheProgressDialogWhoseCancelStopsIt) {
  QString title, text, button;
  int value = -1;
  QWidget* owner = nullptr;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QProgressDialog* dialog = ShownProgressDialog();
    // Pressed once the latest report shows.
    if (dialog == nullptr || dialog->value() != 500) return;
    title = dialog->windowTitle();
    text = dialog->labelText();
    value = dialog->value();
    owner = dialog->parentWidget();
    if (auto* cancel = dialog->findChild<QPushButton*>()) {
      button = cancel->text();
      cancel->click();
    }
    watch.stop();
  });
  watch.start(20);
  std::atomic<bool> sawCancel{false};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(
      RunWithProgress("生成存档", [&](ProgressSink& sink) { WorkUntilCancelled(sink, sawCancel); }),
      WorkEnd::Finished);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_TRUE(sawCancel);
  EXPECT_EQ(title, QStringLiteral("生成存档"));
  EXPECT_EQ(text, QStringLiteral("正在复制模组 workshop-1：文件 1/2，0.5/1.0 MB"));
  EXPECT_EQ(button, QStringLiteral("取消"));
  EXPECT_EQ(value, 500);
  EXPECT_EQ(owner, Window());
  EXPECT_EQ(ShownProgressDialog(), nullptr) << "the dialog goes with the work";
  EXPECT_TRUE(Window()->isVisible());
}

TEST_F(QtWindowTest, ClosingTheWindowDuringTheWorkStopsItAndThenCloses) {
  std::atomic<bool> sawCancel{false};
  QTimer::singleShot(200, Window(), [] { qt_ui::TheMainWindow()->close(); });
  EXPECT_EQ(
      RunWithProgress("生成存档", [&](ProgressSink& sink) { WorkUntilCancelled(sink, sawCancel); }),
      WorkEnd::MainWindowClosed);
  EXPECT_TRUE(sawCancel);
  EXPECT_FALSE(Window()->isVisible());
}

// Holds the progress dialog on the screen for tests/ui/qt/progress_picture.sh, for as many seconds
// as TAMBERLODE_PICTURE_SECONDS says.
TEST_F(QtWindowTest, ProgressDialogHeldForAPicture) {
  const char* seconds = std::getenv("TAMBERLODE_PICTURE_SECONDS");
  if (seconds == nullptr) GTEST_SKIP() << "only for tests/ui/qt/progress_picture.sh";
  QTimer::singleShot(std::atoi(seconds) * 1000, [] {
    if (QProgressDialog* dialog = ShownProgressDialog()) dialog->cancel();
  });
  std::atomic<bool> sawCancel{false};
  EXPECT_EQ(RunWithProgress(
                "生成存档",
                [&](ProgressSink& sink) { WorkUntilCancelled(sink, sawCancel, kPictureProgress); }),
            WorkEnd::Finished);
  EXPECT_TRUE(sawCancel);
}
