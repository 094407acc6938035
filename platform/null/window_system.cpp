// In-memory window system for tests: controls are records, dialogs answer from a script.
// Services: StartWindowSystem, StopWindowSystem, CreateMainWindow, BindClick, ShowMainWindow,
// RunMessageLoop, DestroyMainWindow, BrowseForFolder, ShowMessageBox, ProcessEvents,
// RunWithProgress, EndProcess,
// GetControlText, SetControlText, GetChecked, SetChecked, GetComboSelection, GetComboItemText,
// SetComboSelection, InsertListItem, GetListItemCount, SetListItemText, GetListItemText,
// GetListItemChecked, SetListItemChecked, GetListSelection, BindRowActivated, FitListColumns,
// ShowChoicesDialog.
#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#include "platform/null/null_window_system.h"
#include "platform/window_backend.h"

namespace {

struct Row {
  std::vector<Text> cells;
  bool checked = false;
};

struct Control {
  ControlLayout layout;
  Text text;
  int checked = 0;
  int selection = -1;
  std::vector<Row> rows;
  int selectedRow = -1;
  EventHandler onClick = nullptr;
  EventHandler onRowActivated = nullptr;
};

struct State {
  bool windowExists = false;
  Text title;
  bool windowShown = false;
  std::map<Text, Control> controls;
  std::deque<Text> pickerAnswers;
  std::deque<MessageAnswer> messageAnswers;
  std::vector<null_ui::ShownDialog> shown;
  std::function<void()> session;
  std::vector<ProgressState> progress;
  int answerAfter = -1;
  null_ui::ProgressAnswer answer = null_ui::ProgressAnswer::Cancel;
  int dx = 0, dy = 0;  // how far the client area grew from the layout's
  int clientWidth = 0, clientHeight = 0;
  std::function<std::optional<std::vector<int>>(const ChoicesDialog&)> choicesUser;
  std::vector<ChoicesDialog> choicesShown;
};

State& S() {
  static State state;
  return state;
}

Control* Find(const Text& name) {
  auto it = S().controls.find(name);
  return it == S().controls.end() ? nullptr : &it->second;
}

}  // namespace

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
  if (S().session) S().session();
  S().windowShown = false;
}

void DestroyMainWindow() {
  S().controls.clear();
  S().windowExists = false;
  S().windowShown = false;
}

Text BrowseForFolder(const Text& title, bool) {
  S().shown.push_back({null_ui::ShownDialog::Kind::FolderPicker, title, Text(), false});
  if (S().pickerAnswers.empty()) return Text();
  Text answer = S().pickerAnswers.front();
  S().pickerAnswers.pop_front();
  return answer;
}

MessageAnswer ShowMessageBox(const Text& text, MessageButtons buttons, const Text& title,
                             bool ownedByMainWindow) {
  S().shown.push_back(
      {null_ui::ShownDialog::Kind::MessageBox, title, text, ownedByMainWindow, buttons});
  if (S().messageAnswers.empty()) return MessageAnswer::Ok;
  const MessageAnswer answer = S().messageAnswers.front();
  S().messageAnswers.pop_front();
  return answer;
}

void ProcessEvents() {}

namespace {

// Plays the scripted user: after so many reports, 取消 or the main window's close box.
class ScriptedSink : public ProgressSink {
 public:
  void Report(const ProgressState& state) override {
    S().progress.push_back(state);
    if (S().answerAfter < 0 || static_cast<int>(S().progress.size()) < S().answerAfter) return;
    cancel_ = true;
    if (S().answer == null_ui::ProgressAnswer::CloseMainWindow) closed_ = true;
  }
  bool CancelRequested() const override { return cancel_; }
  bool Closed() const { return closed_; }

 private:
  bool cancel_ = false;
  bool closed_ = false;
};

}  // namespace

WorkEnd RunWithProgress(const Text&, const std::function<void(ProgressSink&)>& work) {
  ScriptedSink sink;
  work(sink);
  if (!sink.Closed()) return WorkEnd::Finished;
  S().windowShown = false;
  return WorkEnd::MainWindowClosed;
}

void EndProcess(int code) {
  DestroyMainWindow();
  throw null_ui::ProgramEnded{code};
}

Text GetControlText(const Text& name) {
  Control* c = Find(name);
  if (c == nullptr) return Text();
  if (c->layout.kind == ControlKind::DropDownList) return GetComboItemText(name, c->selection);
  return c->text;
}

int GetChecked(const Text& name) {
  Control* c = Find(name);
  return c == nullptr ? 0 : c->checked;
}

void SetChecked(const Text& name, int checked) {
  if (Control* c = Find(name)) c->checked = checked ? 1 : 0;
}

void SetControlText(const Text& name, const Text& text) {
  Control* c = Find(name);
  if (c != nullptr && c->layout.kind == ControlKind::EditBox) c->text = text;
}

void SetComboSelection(const Text& name, int index) {
  Control* c = Find(name);
  if (c == nullptr || c->layout.kind != ControlKind::DropDownList) return;
  c->selection = index >= 0 && index < static_cast<int>(c->layout.items.size()) ? index : -1;
}

int GetComboSelection(const Text& name) {
  Control* c = Find(name);
  return c == nullptr ? -1 : c->selection;
}

Text GetComboItemText(const Text& name, int index) {
  Control* c = Find(name);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->layout.items.size())) return Text();
  return c->layout.items[static_cast<size_t>(index)];
}

int InsertListItem(const Text& name) {
  Control* c = Find(name);
  if (c == nullptr) return -1;
  c->rows.push_back(Row{std::vector<Text>(c->layout.items.size()), false});
  return static_cast<int>(c->rows.size()) - 1;
}

int GetListItemCount(const Text& name) {
  Control* c = Find(name);
  return c == nullptr ? 0 : static_cast<int>(c->rows.size());
}

namespace {

Row* FindRow(const Text& name, int row) {
  Control* c = Find(name);
  if (c == nullptr || row < 0 || row >= static_cast<int>(c->rows.size())) return nullptr;
  return &c->rows[static_cast<size_t>(row)];
}

}  // namespace

void SetListItemText(const Text& name, int row, int column, const Text& text) {
  Row* r = FindRow(name, row);
  if (r == nullptr || column < 0 || column >= static_cast<int>(r->cells.size())) return;
  r->cells[static_cast<size_t>(column)] = text;
}

Text GetListItemText(const Text& name, int row, int column) {
  Row* r = FindRow(name, row);
  if (r == nullptr || column < 0 || column >= static_cast<int>(r->cells.size())) return Text();
  return r->cells[static_cast<size_t>(column)];
}

bool GetListItemChecked(const Text& name, int row) {
  Row* r = FindRow(name, row);
  return r != nullptr && r->checked;
}

void SetListItemChecked(const Text& name, int row, bool checked) {
  if (Row* r = FindRow(name, row)) r->checked = checked;
}

int GetListSelection(const Text& name) {
  Control* c = Find(name);
  return c == nullptr ? -1 : c->selectedRow;
}

void BindRowActivated(const Text& listName, EventHandler handler) {
  if (Control* c = Find(listName)) c->onRowActivated = handler;
}

void FitListColumns(const Text&) {}

std::optional<std::vector<int>> ShowChoicesDialog(const ChoicesDialog& dialog) {
  S().choicesShown.push_back(dialog);
  // Unscripted, the user closes it.
  return S().choicesUser ? S().choicesUser(dialog) : std::nullopt;
}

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

void PlayChoicesDialogs(std::function<std::optional<std::vector<int>>(const ChoicesDialog&)> user) {
  S().choicesUser = std::move(user);
}

const std::vector<ChoicesDialog>& ShownChoicesDialogs() {
  return S().choicesShown;
}

void PressEscape() {
  S().windowShown = false;
}

void ScriptProgressAnswer(int afterReports, ProgressAnswer answer) {
  S().answerAfter = afterReports;
  S().answer = answer;
}

const std::vector<ProgressState>& ShownProgress() {
  return S().progress;
}

}  // namespace null_ui
