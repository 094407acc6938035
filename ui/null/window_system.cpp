// In-memory window system for tests: controls are records, dialogs answer from a script.
// Services: StartWindowSystem, StopWindowSystem, CreateMainWindow, BindClick, BindRowActivated,
// ShowMainWindow, RunMessageLoop, DestroyMainWindow, ProcessEvents.
#include "ui/window_system.h"

#include "ui/null/state.h"

using null_ui::Control;
using null_ui::Find;
using null_ui::S;

void StartWindowSystem() {}
void StopWindowSystem() {}

void CreateMainWindow(const WindowLayout& layout) {
  S().controls.clear();
  for (const ControlLayout& c : layout.controls) {
    Control control;
    control.layout = c;
    control.text = c.text;
    control.checked = c.checked ? 1 : 0;
    control.selection = c.selected;
    S().controls[c.name] = control;
  }
  S().title = layout.title;
  S().clientWidth = layout.clientWidth;
  S().clientHeight = layout.clientHeight;
  S().dx = 0;
  S().dy = 0;
  S().windowExists = true;
  S().windowShown = false;
}

void BindClick(const Text& controlName, EventHandler handler) {
  if (Control* c = Find(controlName)) c->onClick = handler;
}

void ShowMainWindow() {
  S().windowShown = S().windowExists;
}
void RunMessageLoop() {
  // A window closed already has no loop to run.
  if (S().session && S().windowShown) S().session();
  S().windowShown = false;
}

void DestroyMainWindow() {
  S().controls.clear();
  S().windowExists = false;
  S().windowShown = false;
}

void ProcessEvents() {}

void BindRowActivated(const Text& listName, EventHandler handler) {
  if (Control* c = Find(listName)) c->onRowActivated = handler;
}
