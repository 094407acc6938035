// What tests do to the in-memory window system and read back of it.
#include "ui/null/null_window_system.h"

#include <algorithm>

#include "ui/choices_dialog.h"
#include "ui/null/state.h"

namespace null_ui {

void Reset() {
  S() = State();
}
void QueuePickerAnswer(const Text& path) {
  S().pickerAnswers.push_back(path);
}
void QueueMessageAnswer(MessageAnswer answer) {
  S().messageAnswers.push_back(answer);
}
const std::vector<ShownDialog>& ShownDialogs() {
  return S().shown;
}
void ClearShownDialogs() {
  S().shown.clear();
}
void SetUserSession(std::function<void()> session) {
  S().session = std::move(session);
}
bool MainWindowExists() {
  return S().windowExists;
}
bool MainWindowShown() {
  return S().windowShown;
}
Text MainWindowTitle() {
  return S().windowExists ? S().title : Text();
}
const ControlLayout* LayoutOf(const Text& name) {
  Control* c = Find(name);
  return c == nullptr ? nullptr : &c->layout;
}
void TypeText(const Text& name, const Text& text) {
  if (Control* c = Find(name)) c->text = text;
}

void SelectComboItem(const Text& name, int index) {
  if (Control* c = Find(name)) c->selection = index;
}

bool ControlEnabled(const Text& name) {
  Control* c = Find(name);
  return c != nullptr && c->layout.enabled;
}

void Click(const Text& name) {
  Control* c = Find(name);
  if (c == nullptr || !c->layout.enabled) return;
  if (c->layout.kind == ControlKind::CheckBox) c->checked = c->checked ? 0 : 1;
  if (c->layout.kind == ControlKind::RadioButton) {
    // Automatic radios: the clicked one is checked, the others of its frame are not.
    for (auto& [otherName, other] : S().controls) {
      if (other.layout.kind == ControlKind::RadioButton &&
          other.layout.parent == c->layout.parent) {
        other.checked = 0;
      }
    }
    c->checked = 1;
  }
  if (c->onClick != nullptr) c->onClick();
}

void SelectListRow(const Text& name, int row) {
  Control* c = Find(name);
  if (c != nullptr && row >= -1 && row < static_cast<int>(c->rows.size())) c->selectedRow = row;
}

void ActivateListRow(const Text& name, int row) {
  SelectListRow(name, row);
  Control* c = Find(name);
  if (c != nullptr && c->selectedRow == row && row >= 0 && c->onRowActivated) c->onRowActivated();
}

void ResizeMainWindow(int clientWidth, int clientHeight) {
  // Never below the drawn size, which is the window's smallest.
  S().dx = std::max(0, clientWidth - S().clientWidth);
  S().dy = std::max(0, clientHeight - S().clientHeight);
}

ControlRect ControlRectOf(const Text& name) {
  Control* c = Find(name);
  if (c == nullptr) return ControlRect();
  // A frame's controls keep their place in it.
  return c->layout.parent.empty() ? PlacedControl(c->layout, S().dx, S().dy)
                                  : PlacedControl(c->layout, 0, 0);
}

void PlayChoicesDialogs(std::function<bool(OpenChoices&)> user) {
  S().choicesUser = std::move(user);
}

const std::vector<ChoicesDialog>& ShownChoicesDialogs() {
  return S().choicesShown;
}

void PlayListsDialogs(std::function<bool(OpenLists&)> user) {
  S().listsUser = std::move(user);
}

const std::vector<ListsDialog>& ShownListsDialogs() {
  return S().listsShown;
}

void PlayLogDialogs(std::function<void(OpenLog&)> user) {
  S().logUser = std::move(user);
}

const std::vector<LogDialog>& ShownLogDialogs() {
  return S().logsShown;
}

Text ListItemHover(const Text& name, int row) {
  const Control* c = Find(name);
  if (c == nullptr || row < 0 || row >= static_cast<int>(c->rows.size())) return Text();
  return c->rows[static_cast<size_t>(row)].hover;
}

void PressEscape() {
  // While work runs beside the window, the close waits for it.
  if (S().busy) {
    S().closeRequested = true;
    return;
  }
  S().windowShown = false;
}

void PostUserAction(std::function<void()> action) {
  S().userActions.push_back(std::move(action));
}

const std::vector<Text>& OpenedProgressDialogs() {
  return S().progressDialogs;
}

void PressProgressCancel() {
  if (S().progressDialogOpen) S().cancelProgressDialog = true;
}

bool MainWindowBusy() {
  return S().busy;
}

void ScriptProgressAnswer(int afterReports, ProgressAnswer answer) {
  S().answerAfter = afterReports;
  S().answer = answer;
}

const std::vector<ProgressState>& ShownProgress() {
  return S().progress;
}

}  // namespace null_ui
