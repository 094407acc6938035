// Work beside the window on Qt: the held main window, the progress dialog, waiting for events.
// Services: HoldMainWindow, SetMainWindowBusy, MainWindowCloseRequested, CloseMainWindow,
// OpenProgressDialog, UpdateProgressDialog, ProgressDialogCancelled, CloseProgressDialog,
// HandleEventsFor, WakeWindowThread, RunWithProgress.
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <memory>

#include "ui/backend.h"
#include "ui/qt/main_window.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_system.h"

namespace {

std::unique_ptr<QProgressDialog> progressDialog;
// The loop HandleEventsFor runs, which WakeWindowThread ends early.
QPointer<QEventLoop> waiting;

}  // namespace

void HoldMainWindow(bool held) {
  if (qt_ui::MainWindow* window = qt_ui::TheMainWindow()) window->SetHeld(held);
}

void SetMainWindowBusy(bool busy) {
  if (qt_ui::MainWindow* window = qt_ui::TheMainWindow()) window->SetBusy(busy);
}

bool MainWindowCloseRequested() {
  qt_ui::MainWindow* window = qt_ui::TheMainWindow();
  return window != nullptr && window->CloseRequested();
}

void CloseMainWindow() {
  if (qt_ui::MainWindow* window = qt_ui::TheMainWindow()) window->close();
}

void OpenProgressDialog(const Text& title, const Text& cancelCaption) {
  progressDialog = std::make_unique<QProgressDialog>(QString(), qt_ui::ToQString(cancelCaption), 0,
                                                     1000, qt_ui::TheMainWindow());
  progressDialog->setWindowTitle(qt_ui::ToQString(title));
  progressDialog->setWindowModality(Qt::WindowModal);
  progressDialog->setMinimumDuration(0);
  progressDialog->setAutoClose(false);
  progressDialog->setAutoReset(false);
  progressDialog->setMinimumWidth(360);
  progressDialog->setValue(0);
  progressDialog->show();
}

void UpdateProgressDialog(const ProgressState& state) {
  if (!progressDialog) return;
  progressDialog->setLabelText(qt_ui::ToQString(state.text));
  progressDialog->setValue(state.permille);
}

bool ProgressDialogCancelled() {
  return progressDialog && progressDialog->wasCanceled();
}

void CloseProgressDialog() {
  progressDialog.reset();
}

void HandleEventsFor(int milliseconds) {
  QEventLoop loop;
  waiting = &loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
  waiting = nullptr;
}

void WakeWindowThread() {
  // Queued to the window's thread, where the waiting loop lives.
  QMetaObject::invokeMethod(
      qApp,
      [] {
        if (waiting) waiting->quit();
      },
      Qt::QueuedConnection);
}

WorkEnd RunWithProgress(const Text& title, const std::function<void(ProgressSink&)>& work) {
  return RunBesideWindow(title, work);
}
