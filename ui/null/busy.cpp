// Work beside the in-memory window: its events are the test's user actions, taken while the work
// runs on its worker thread.
// Services: HoldMainWindow, SetMainWindowBusy, MainWindowCloseRequested, CloseMainWindow,
// OpenProgressDialog, UpdateProgressDialog, ProgressDialogCancelled, CloseProgressDialog,
// HandleEventsFor, WakeWindowThread.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "ui/backend.h"
#include "ui/null/state.h"

using null_ui::S;

namespace {

// The worker's wake-up call, the one piece of this backend another thread touches.
struct Wake {
  std::mutex mutex;
  std::condition_variable signal;
  bool woken = false;
};

Wake& TheWake() {
  static Wake wake;
  return wake;
}

}  // namespace

void HoldMainWindow(bool) {}

void SetMainWindowBusy(bool busy) {
  S().busy = busy;
  if (busy) S().closeRequested = false;
}

bool MainWindowCloseRequested() {
  return S().closeRequested;
}

void CloseMainWindow() {
  // As the close box: while busy, only remembered.
  if (S().busy) {
    S().closeRequested = true;
    return;
  }
  S().windowShown = false;
}

void OpenProgressDialog(const Text& title, const Text&) {
  S().progressDialogs.push_back(title);
  S().progressDialogOpen = true;
  S().cancelProgressDialog = false;
}

void UpdateProgressDialog(const ProgressState& state) {
  S().progress.push_back(state);
}

bool ProgressDialogCancelled() {
  return S().progressDialogOpen && S().cancelProgressDialog;
}

void CloseProgressDialog() {
  S().progressDialogOpen = false;
  S().cancelProgressDialog = false;
}

void HandleEventsFor(int milliseconds) {
  // The user's next action is the next event; without one, the window waits for the time.
  if (S().userActions.empty()) {
    Wake& wake = TheWake();
    std::unique_lock<std::mutex> lock(wake.mutex);
    wake.signal.wait_for(lock, std::chrono::milliseconds(milliseconds),
                         [&wake] { return wake.woken; });
    wake.woken = false;
    return;
  }
  std::function<void()> action = std::move(S().userActions.front());
  S().userActions.pop_front();
  action();
}

void WakeWindowThread() {
  Wake& wake = TheWake();
  {
    std::lock_guard<std::mutex> lock(wake.mutex);
    wake.woken = true;
  }
  wake.signal.notify_all();
}
