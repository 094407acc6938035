// What each window backend gives the window-system code that all backends share. Only backends
// and that shared code include this header.
#pragma once

#include <functional>

#include "ui/dialogs.h"
#include "ui/progress.h"
#include "ui/window_system.h"

// The folder a picker opens at for the start folder asked for: it, or the nearest folder above it
// that is there; empty when none is.
Text PickerStartFolder(const Text& startFolder);

// The message box itself: the title is already settled.
MessageAnswer ShowMessageBox(const Text& text, MessageButtons buttons, const Text& title,
                             bool ownedByMainWindow);

// What the shared progress run and RunWhileAnswering (ui/busy.h) need of a backend: every backend
// has them, the in-memory one over a queue of the test's user actions.
// While held, the main window takes no input but keeps painting, and a close is only remembered.
void HoldMainWindow(bool held);
bool MainWindowCloseRequested();
// While busy, the main window takes input as usual, but a close is only remembered (as while held)
// and leaves the window open until the work beside it has returned.
void SetMainWindowBusy(bool busy);
// Closes the main window as the user's close box does: its message loop ends.
void CloseMainWindow();
void OpenProgressDialog(const Text& title, const Text& cancelCaption);
void UpdateProgressDialog(const ProgressState& state);
bool ProgressDialogCancelled();
void CloseProgressDialog();
// Handles window messages for up to the time, or until WakeWindowThread is called (from any
// thread).
void HandleEventsFor(int milliseconds);
void WakeWindowThread();

// The progress run of a backend with a real window: the work on a worker thread while the
// window's thread handles events through the functions above (RunWithProgress's contract).
WorkEnd RunBesideWindow(const Text& title, const std::function<void(ProgressSink&)>& work);
