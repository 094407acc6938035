// What the in-memory window system holds between calls: its controls, the dialogs' scripted
// answers and what was shown. Shared by the files of this backend only.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "ui/choices_dialog.h"
#include "ui/dialogs.h"
#include "ui/lists_dialog.h"
#include "ui/log_dialog.h"
#include "ui/null/null_window_system.h"
#include "ui/progress.h"
#include "ui/window_system.h"

namespace null_ui {

struct Row {
  std::vector<Text> cells;
  bool checked = false;
  Text hover;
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
  std::function<bool(null_ui::OpenChoices&)> choicesUser;
  std::vector<ChoicesDialog> choicesShown;
  std::function<bool(null_ui::OpenLists&)> listsUser;
  std::vector<ListsDialog> listsShown;
  std::function<void(null_ui::OpenLog&)> logUser;
  std::vector<LogDialog> logsShown;
  // Work beside the window: the user's actions waiting for the window's events to be handled, the
  // busy state, a remembered close and the progress dialogs opened.
  std::deque<std::function<void()>> userActions;
  bool busy = false;
  bool closeRequested = false;
  std::vector<Text> progressDialogs;
  bool progressDialogOpen = false;
  bool cancelProgressDialog = false;
};

// The one state of the process.
State& S();
// The named control, or null.
Control* Find(const Text& name);

}  // namespace null_ui
