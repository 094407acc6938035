// The window system's life, the main window built from a layout table and its message loop. Each
// backend (ui/qt, ui/win32, ui/null) implements every function of the ui headers but those the
// shared files of ui/ define; a program links exactly one backend. Texts are code page 936 on
// both sides.
#pragma once

#include <functional>
#include <vector>

#include "core/text.h"

enum class ControlKind {
  Label,
  EditBox,
  ListView,
  DropDownList,
  CheckBox,
  Frame,
  RadioButton,
  Button
};

// The edges of the main window's client area a control keeps its distance to when the window
// grows: a control that follows both edges of a direction grows with the window.
enum Anchor : unsigned { kAnchorLeft = 1, kAnchorTop = 2, kAnchorRight = 4, kAnchorBottom = 8 };

// One control of the main window, in creation (and Tab) order.
struct ControlLayout {
  Text name{};  // the control's name; the only way code addresses it
  ControlKind kind = ControlKind::Label;
  Text parent{};  // empty: the window itself; otherwise the frame the control lies in
  int left = 0, top = 0, width = 0, height = 0;  // client pixels, relative to the parent
  Text text{};                                   // caption; empty for edit boxes and lists
  std::vector<Text> items{};                     // drop-down items, or list column captions
  std::vector<int> columnWidths{};               // list columns
  int selected = -1;                             // drop-down item selected at start, -1 for none
  bool checked = false;
  bool enabled = true;
  bool tabStop = false;
  unsigned anchors = kAnchorLeft | kAnchorTop;
};

struct WindowLayout {
  Text title{};
  // Frame and caption included, as a usual frame has them; the Win32 window takes its frame from
  // the system's metrics around the client size instead.
  int outerWidth = 0, outerHeight = 0;
  // The drawn size, which is also the smallest: the window can grow from it and be maximised.
  int clientWidth = 0, clientHeight = 0;
  std::vector<ControlLayout> controls{};
};

// Where a control stands in a client area grown by dx and dy from the layout's size (a frame's
// controls are placed in the frame the same way).
struct ControlRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ControlRect&) const = default;
};
ControlRect PlacedControl(const ControlLayout& control, int dx, int dy);

using EventHandler = std::function<void()>;

// Brings the window system up for the run (COM on Windows) and takes it down at the end.
void StartWindowSystem();
void StopWindowSystem();

// Creates the main window and all its controls, hidden, centred on the primary screen.
void CreateMainWindow(const WindowLayout& layout);
// Calls the handler when the named control is clicked.
void BindClick(const Text& controlName, EventHandler handler);
void ShowMainWindow();
// Runs until the main window is closed (close box, system menu or Esc).
void RunMessageLoop();
void DestroyMainWindow();
// Calls the handler when a row of the list is double-clicked or Enter is pressed on it (the row
// is then the selected one).
void BindRowActivated(const Text& listName, EventHandler handler);
// Handles the window messages that are already waiting, then returns.
void ProcessEvents();
