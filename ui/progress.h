// Long work beside the window, with a progress dialog the user can cancel.
#pragma once

#include <functional>

#include "core/text.h"

// What a long piece of work shows while it runs: a line of text and how far its bar is.
struct ProgressState {
  Text text;
  int permille = 0;  // 0 to 1000
};
// The work's side of the progress dialog, used on the worker thread.
class ProgressSink {
 public:
  virtual void Report(const ProgressState& state) = 0;
  // Whether the user asked the work to stop (取消, or closing the main window).
  virtual bool CancelRequested() const = 0;

 protected:
  ~ProgressSink() = default;
};
enum class WorkEnd { Finished, MainWindowClosed };
// Runs the work on a worker thread while this, the window's thread, keeps the window painting and
// moving; the main window takes no input meanwhile. When the work takes longer than about half a
// second, a progress dialog owned by the main window shows the latest report under the title, with
// a 取消 button that asks the work to stop. Closing the main window asks the same; the window
// closes once the work has returned. Returns once the work has returned.
WorkEnd RunWithProgress(const Text& title, const std::function<void(ProgressSink&)>& work);
