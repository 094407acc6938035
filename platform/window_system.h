// The window system: the main window built from a layout table, its controls addressed by name,
// the modal dialogs and the message loop. Each backend (qt, win32ui, null) implements every
// function here; the executable links exactly one. Texts are code page 936 on both sides.
#pragma once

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

// One control of the main window, in creation (and Tab) order.
struct ControlLayout {
  Text name;  // the control's name; the only way code addresses it
  ControlKind kind;
  Text parent;  // empty: the window itself; otherwise the frame the control lies in
  int left, top, width, height;   // client pixels, relative to the parent
  Text text;                      // caption; empty for edit boxes and lists
  std::vector<Text> items;        // drop-down items, or list column captions
  std::vector<int> columnWidths;  // list columns
  int selected;                   // drop-down item selected at start, -1 for none
  bool checked;
  bool enabled;
  bool tabStop;
};

struct WindowLayout {
  Text title;
  int outerWidth, outerHeight;  // frame and caption included
  int clientWidth, clientHeight;
  std::vector<ControlLayout> controls;
};

using EventHandler = void (*)();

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

// The folder picker; the chosen folder's path, or the empty text when cancelled.
Text BrowseForFolder(const Text& title, bool includeFiles = false);
// A modal message box; an empty title shows "信息：". With ownedByMainWindow the main window is
// its owner. Returns the button pressed (0 OK).
int ShowMessage(const Text& text, int buttons, const Text& title = Text(),
                bool ownedByMainWindow = false);
// Handles the window messages that are already waiting, then returns.
void ProcessEvents();
// Destroys the windows and ends the process with the code. The exit routines have already run.
[[noreturn]] void EndProcess(int code);

// Control access, by control name. Checked states are 1 and 0.
Text GetControlText(const Text& name);
int GetChecked(const Text& name);
void SetChecked(const Text& name, int checked);
int GetComboSelection(const Text& name);
Text GetComboItemText(const Text& name, int index);

// The report list; rows and columns count from 0.
int InsertListItem(const Text& name);
int GetListItemCount(const Text& name);
void SetListItemText(const Text& name, int row, int column, const Text& text);
Text GetListItemText(const Text& name, int row, int column);
bool GetListItemChecked(const Text& name, int row);
