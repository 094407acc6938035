// The work of a progress dialog, or of a busy window, on a worker thread, shared by the backends.
// Services: RunBesideWindow, RunWhileAnswering.
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "ui/backend.h"
#include "ui/busy.h"

namespace {

// The worker's reports, handed to the window's thread, and the user's wish to stop.
class SharedSink : public ProgressSink {
 public:
  void Report(const ProgressState& state) override {
    std::lock_guard<std::mutex> lock(mutex_);
    latest_ = state;
  }
  bool CancelRequested() const override { return cancel_; }
  void RequestCancel() { cancel_ = true; }
  // The latest report not taken yet.
  std::optional<ProgressState> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<ProgressState> taken = std::move(latest_);
    latest_.reset();
    return taken;
  }

 private:
  std::mutex mutex_;
  std::optional<ProgressState> latest_;
  std::atomic<bool> cancel_{false};
};

// How often the dialog takes the latest report.
constexpr int kTickMilliseconds = 50;

struct BesideWindow {
  Text title;  // empty: no progress dialog
  std::chrono::milliseconds dialogDelay;
  std::function<void()> onTick;
};

// The window's thread handles events until the work has returned, then the main window is closed
// when the user asked for that meanwhile (as a handler of the close box it would have been).
WorkEnd RunOnWorker(const BesideWindow& how, const std::function<void(ProgressSink&)>& work) {
  SharedSink sink;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work(sink);
    done = true;
    WakeWindowThread();
  });
  const auto start = std::chrono::steady_clock::now();
  bool dialog = false;
  bool closed = false;
  while (!done) {
    HandleEventsFor(kTickMilliseconds);
    if (how.onTick) how.onTick();
    if (!closed && MainWindowCloseRequested()) {
      closed = true;
      sink.RequestCancel();
    }
    if (done) break;
    if (!dialog && !how.title.empty() &&
        std::chrono::steady_clock::now() - start >= how.dialogDelay) {
      OpenProgressDialog(how.title, "取消");
      dialog = true;
    }
    if (!dialog) continue;
    if (std::optional<ProgressState> state = sink.Take()) UpdateProgressDialog(*state);
    if (ProgressDialogCancelled()) sink.RequestCancel();
  }
  worker.join();
  // What the work handed over last.
  if (how.onTick) how.onTick();
  if (dialog) CloseProgressDialog();
  return closed ? WorkEnd::MainWindowClosed : WorkEnd::Finished;
}

}  // namespace

WorkEnd RunBesideWindow(const Text& title, const std::function<void(ProgressSink&)>& work) {
  HoldMainWindow(true);
  // Short work shows no dialog at all.
  const WorkEnd end = RunOnWorker({title, std::chrono::milliseconds(500), nullptr}, work);
  HoldMainWindow(false);
  if (end == WorkEnd::MainWindowClosed) CloseMainWindow();
  return end;
}

WorkEnd RunWhileAnswering(const Text& title, const std::function<void(ProgressSink&)>& work,
                          const std::function<void()>& onTick) {
  // Runs nest on this thread: the window is busy while any of them runs, a close asked during an
  // inner run is remembered again for the outer ones, and the outer ones' work is taken in
  // meanwhile too.
  static std::vector<const std::function<void()>*> running;
  if (running.empty()) SetMainWindowBusy(true);
  running.push_back(&onTick);
  const auto tickAll = [] {
    // By a copy: a tick never starts a run, but the list must not move under the loop if it did.
    const std::vector<const std::function<void()>*> ticks = running;
    for (const std::function<void()>* tick : ticks) {
      if (*tick) (*tick)();
    }
  };
  // Waiting shorter than a second needs no dialog.
  const WorkEnd end = RunOnWorker({title, std::chrono::seconds(1), tickAll}, work);
  running.pop_back();
  if (running.empty()) SetMainWindowBusy(false);
  if (end == WorkEnd::MainWindowClosed) CloseMainWindow();
  return end;
}
