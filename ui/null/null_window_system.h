// Test controls of the in-memory window system: script the answers of the dialogs, read back what
// was shown, and act on the controls as a user would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/text.h"
#include "ui/choices_dialog.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lists_dialog.h"
#include "ui/log_dialog.h"
#include "ui/progress.h"
#include "ui/window_system.h"

namespace null_ui {

// What a dialog showed, in order of appearance.
struct ShownDialog {
  enum class Kind { FolderPicker, MessageBox } kind;
  Text title;
  Text text;  // the message of a message box; empty for a picker
  bool ownedByMainWindow;
  MessageButtons buttons = MessageButtons::Ok;
  Text startFolder;  // where a picker opened; empty where the system chose
};

// Forgets every window, control, answer and record.
void Reset();
// The next folder picker returns this path (empty: cancelled). Unscripted pickers cancel.
void QueuePickerAnswer(const Text& path);
// The next message box is closed with this button. Unscripted boxes answer Ok.
void QueueMessageAnswer(MessageAnswer answer);
// The dialogs shown so far.
const std::vector<ShownDialog>& ShownDialogs();
void ClearShownDialogs();

// Work run with a progress dialog runs at once on the calling thread here. The user presses 取消,
// or closes the main window, once the work has reported this many times; unscripted, the work
// runs to its end.
enum class ProgressAnswer { Cancel, CloseMainWindow };
void ScriptProgressAnswer(int afterReports, ProgressAnswer answer);
// What the work reported, in order.
const std::vector<ProgressState>& ShownProgress();

// What the user does the next times the window handles its events while work runs beside it
// (RunWhileAnswering): each action is taken once, in order, on the window's thread.
void PostUserAction(std::function<void()> action);
// The titles of the progress dialogs that work beside the busy window opened, in order; the user
// presses 取消 in the one open now.
const std::vector<Text>& OpenedProgressDialogs();
void PressProgressCancel();
// Whether the main window is busy with work beside it.
bool MainWindowBusy();

// What the user does while the message loop runs; the loop ends when it returns (the window is
// closed). Without a session the loop ends at once.
void SetUserSession(std::function<void()> session);

bool MainWindowExists();
bool MainWindowShown();
// The main window's title, and the layout record of a control (null when there is none).
Text MainWindowTitle();
const ControlLayout* LayoutOf(const Text& name);

// What the user can do: type into an edit box, pick a drop-down item, click a control (a check
// box toggles, an enabled radio checks itself and unchecks its group, then the bound handler
// runs), press Esc (closes the window). A list row is ticked with SetListItemChecked.
void TypeText(const Text& name, const Text& text);
void SelectComboItem(const Text& name, int index);
// Selects a list row with a click; activates one with a double-click (or Enter), which runs the
// bound handler.
void SelectListRow(const Text& name, int row);
void ActivateListRow(const Text& name, int row);
// The user drags the main window to this client size (never below the drawn one); where a control
// then stands.
void ResizeMainWindow(int clientWidth, int clientHeight);
ControlRect ControlRectOf(const Text& name);
// A dialog of choices open in memory, as its user sees and works it: the shared model keeps its
// focus, choices and hover text, and it takes the shared size, its rows laid out as the Windows
// dialog's on a 1280 x 1024 work area.
struct OpenChoices {
  const ChoicesDialog& dialog;
  ChoicesModel& model;
  DialogSize size;  // its client area
  DialogSize workArea;
  int rowsHeight = 0;  // what its rows need
  int rowsRoom = 0;    // and the room they are shown in
};
// What the user does in each dialog of choices: works it, then presses 确定 (true) or 取消
// (false). Unscripted, the user presses 取消.
void PlayChoicesDialogs(std::function<bool(OpenChoices&)> user);
const std::vector<ChoicesDialog>& ShownChoicesDialogs();
// A dialog of lists open in memory, as its user sees and works it through the shared model.
struct OpenLists {
  const ListsDialog& dialog;
  ListsModel& model;
};
// What the user does in each dialog of lists: works it, then presses 确定 (true) or 取消 (false).
// Unscripted, the user presses 取消.
void PlayListsDialogs(std::function<bool(OpenLists&)> user);
const std::vector<ListsDialog>& ShownListsDialogs();
// A log dialog open in memory, as its user sees and works it through the shared model.
struct OpenLog {
  const LogDialog& dialog;
  LogModel& model;
};
// What the user does in each log dialog before he closes it. Unscripted, he closes it at once.
void PlayLogDialogs(std::function<void(OpenLog&)> user);
const std::vector<LogDialog>& ShownLogDialogs();
// The hover text of a list row; empty when there is none.
Text ListItemHover(const Text& name, int row);
void Click(const Text& name);
void PressEscape();
bool ControlEnabled(const Text& name);

}  // namespace null_ui
