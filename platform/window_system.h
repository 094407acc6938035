// The window system: the main window built from a layout table, its controls addressed by name,
// the modal dialogs and the message loop. Each backend (qt, win32ui, null) implements every
// function here but ShowMessage, which they share; a program links exactly one backend. Texts are
// code page 936 on both sides.
#pragma once

#include <functional>
#include <optional>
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

// The buttons of a message box, and the one the user pressed.
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MessageAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// The title of a message box shown without one.
inline const Text kDefaultMessageTitle = "信息：";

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
// A modal message box; an empty title shows kDefaultMessageTitle. With ownedByMainWindow the main
// window is its owner. Returns when the user closes it, with the button pressed.
MessageAnswer ShowMessage(const Text& text, MessageButtons buttons = MessageButtons::Ok,
                          const Text& title = Text(), bool ownedByMainWindow = false);
// Handles the window messages that are already waiting, then returns.
void ProcessEvents();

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
// Destroys the windows and ends the process with the code. The exit routines have already run.
[[noreturn]] void EndProcess(int code);

// Control access, by control name. Checked states are 1 and 0. The text of a drop-down list is
// that of its selected item. Setting a value runs no handler.
Text GetControlText(const Text& name);
// The text of an edit box.
void SetControlText(const Text& name, const Text& text);
int GetChecked(const Text& name);
void SetChecked(const Text& name, int checked);
int GetComboSelection(const Text& name);
Text GetComboItemText(const Text& name, int index);
// Selects the drop-down item at the index (counted from 0); -1 selects none.
void SetComboSelection(const Text& name, int index);

// The report list; rows and columns count from 0.
int InsertListItem(const Text& name);
int GetListItemCount(const Text& name);
void SetListItemText(const Text& name, int row, int column, const Text& text);
Text GetListItemText(const Text& name, int row, int column);
bool GetListItemChecked(const Text& name, int row);
void SetListItemChecked(const Text& name, int row, bool checked);

// The row of the list that is selected; -1 when none is.
int GetListSelection(const Text& name);
// Calls the handler when a row of the list is double-clicked or Enter is pressed on it (the row
// is then the selected one).
void BindRowActivated(const Text& listName, EventHandler handler);
// Widens the list's columns to their texts, but the last, which takes what room is left.
void FitListColumns(const Text& name);

// A dialog of rows of choices (a mod's options), owned by the main window: each row a label and
// a drop-down of its choices, or a heading; under them the hover text of the row in focus (see
// ChoiceHoverText); the buttons 恢复默认 (every row back to its default choice), 确定 and 取消. It
// scrolls, and every row can be reached with the keyboard.
struct ChoiceRow {
  Text label;
  std::vector<Text> choices;  // none for a heading
  std::vector<Text> hovers;   // of each choice, empty where there is none
  Text hover;                 // of the row itself
  int selected = -1;
  int defaultChoice = -1;  // what 恢复默认 selects; -1: it leaves the row as it is
  bool heading = false;
};
struct ChoicesDialog {
  Text title;
  std::vector<ChoiceRow> rows;
};
inline const Text kResetChoicesCaption = "恢复默认";
// Shows the dialog until the user closes it: the choice selected in each row when he pressed
// 确定; none when he pressed 取消 or Esc or closed it.
std::optional<std::vector<int>> ShowChoicesDialog(const ChoicesDialog& dialog);
// What the dialog shows of a row in focus with that choice: the row's hover text and the
// choice's, one under the other.
Text ChoiceHoverText(const ChoiceRow& row, int selected);
