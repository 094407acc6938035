// The work of a progress dialog on a worker thread, shared by the backends with a real window.
// Services: RunBesideWindow.
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "ui/backend.h"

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

// Short work shows no dialog at all.
constexpr auto kDialogDelay = std::chrono::milliseconds(500);
// How often the dialog takes the latest report.
constexpr int kTickMilliseconds = 50;

}  // namespace

WorkEnd RunBesideWindow(const Text& title, const std::function<void(ProgressSink&)>& work) {
  SharedSink sink;
  std::atomic<bool> done{false};
  HoldMainWindow(true);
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
    if (!closed && MainWindowCloseRequested()) {
      closed = true;
      sink.RequestCancel();
    }
    if (done) break;
    if (!dialog && std::chrono::steady_clock::now() - start >= kDialogDelay) {
      OpenProgressDialog(title, "取消");
      dialog = true;
    }
    if (!dialog) continue;
    if (std::optional<ProgressState> state = sink.Take()) UpdateProgressDialog(*state);
    if (ProgressDialogCancelled()) sink.RequestCancel();
  }
  worker.join();
  if (dialog) CloseProgressDialog();
  HoldMainWindow(false);
  if (closed) CloseMainWindow();
  return closed ? WorkEnd::MainWindowClosed : WorkEnd::Finished;
}
