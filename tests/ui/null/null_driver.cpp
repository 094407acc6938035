// The window contract's user actions on the in-memory window system.
#include "app/main_window_layout.h"
#include "tests/ui/contract/window_driver.h"
#include "ui/choices_dialog.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/null/null_window_system.h"
#include "ui/window_system.h"

namespace {

Text Joined(const std::vector<Text>& texts) {
  Text joined;
  for (const Text& text : texts) joined += (joined.empty() ? "" : "|") + text;
  return joined;
}

int ButtonCount(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return 1;
    case MessageButtons::AbortRetryIgnore:
    case MessageButtons::YesNoCancel:
      return 3;
    default:
      return 2;
  }
}

}  // namespace

void OpenDriverWindow() {
  null_ui::Reset();
  CreateMainWindow(MainWindowLayout());
  ShowMainWindow();
}

void CloseDriverWindow() {
  DestroyMainWindow();
}

void UserClick(const Text& name) {
  null_ui::Click(name);
}

void UserType(const Text& name, const Text& text) {
  null_ui::TypeText(name, text);
}

void UserSelectItem(const Text& name, int index) {
  null_ui::SelectComboItem(name, index);
}

void UserTickRow(const Text& name, int row) {
  SetListItemChecked(name, row, !GetListItemChecked(name, row));
}

Text ShownCaption(const Text& name) {
  const ControlLayout* layout = null_ui::LayoutOf(name);
  if (layout == nullptr) return Text();
  if (!layout->items.empty()) return Joined(layout->items);
  return GetControlText(name);
}

Text ShownWindowTitle() {
  return null_ui::MainWindowTitle();
}

MessageAnswer ShowMessageAndPress(const Text& text, MessageButtons buttons, const Text& title,
                                  MessageAnswer press, SeenMessage& seen) {
  null_ui::ClearShownDialogs();
  null_ui::QueueMessageAnswer(press);
  const MessageAnswer answer = ShowMessage(text, buttons, title);
  if (!null_ui::ShownDialogs().empty()) {
    const null_ui::ShownDialog& shown = null_ui::ShownDialogs().back();
    seen = {shown.title, shown.text, ButtonCount(shown.buttons)};
  }
  return answer;
}

std::optional<std::vector<int>> ShowChoicesAndAct(const ChoicesDialog& dialog,
                                                  const std::vector<ChoicesStep>& steps,
                                                  SeenChoices& seen) {
  null_ui::PlayChoicesDialogs([&](null_ui::OpenChoices& open) {
    seen.title = open.dialog.title;
    for (const ChoiceRow& row : open.dialog.rows) {
      seen.rows.push_back(row.heading ? "# " + row.label : row.label + "|" + Joined(row.choices));
    }
    seen.pages = open.dialog.pages;
    ChoicesModel& model = open.model;
    seen.focusedRow = model.FocusRow();
    seen.openingHover = model.Hover();
    seen.width = open.size.width;
    seen.height = open.size.height;
    seen.screenWidth = open.workArea.width;
    seen.screenHeight = open.workArea.height;
    seen.rowsHeight = open.rowsHeight;
    seen.rowsRoom = open.rowsRoom;
    seen.topNotice = open.dialog.topNotice;
    for (const ChoicesStep& step : steps) {
      switch (step.kind) {
        case ChoicesStep::Kind::Select:
          // The user's click gives the row the focus first.
          model.Focus(step.row);
          model.Select(step.row, step.choice);
          seen.hovers.push_back(model.Hover());
          break;
        case ChoicesStep::Kind::Reset:
          model.ResetToDefaults();
          seen.hovers.push_back(model.Hover());
          break;
        case ChoicesStep::Kind::Page:
          model.ShowPage(step.row);
          seen.hovers.push_back(model.Hover());
          break;
        case ChoicesStep::Kind::Ok:
          return true;
        case ChoicesStep::Kind::Cancel:
        case ChoicesStep::Kind::Escape:
          return false;
      }
    }
    return false;
  });
  return ShowChoicesDialog(dialog);
}

std::optional<ListsDialogResult> ShowListsAndAct(const ListsDialog& dialog,
                                                 const std::vector<ListsStep>& steps,
                                                 SeenLists& seen) {
  null_ui::PlayListsDialogs([&](null_ui::OpenLists& open) {
    ListsModel& model = open.model;
    seen.title = open.dialog.title;
    const int lists = static_cast<int>(open.dialog.lists.size());
    const auto shownRows = [&] {
      std::vector<std::vector<Text>> rows;
      for (int list = 0; list < lists; ++list) rows.push_back(model.ShownRows(list));
      return rows;
    };
    for (const EditableList& list : open.dialog.lists) seen.labels.push_back(list.label);
    seen.openingRows = shownRows();
    seen.numberLabel = open.dialog.numberLabel;
    seen.openingNumber = open.dialog.numberLabel.empty() ? -1 : model.Number();
    seen.topNotice = open.dialog.topNotice;
    for (const ListsStep& step : steps) {
      switch (step.kind) {
        case ListsStep::Kind::Add:
        case ListsStep::Kind::AddWithEnter:
          // The box empties once its entry is taken.
          seen.boxes.push_back(model.Add(step.list, step.text) ? Text() : step.text);
          seen.notices.push_back(model.Notice());
          break;
        case ListsStep::Kind::Remove:
          model.Remove(step.list, step.rows);
          break;
        case ListsStep::Kind::Number:
          model.SetNumber(step.number);
          break;
        case ListsStep::Kind::Ok:
          seen.rows = shownRows();
          return true;
        case ListsStep::Kind::Cancel:
        case ListsStep::Kind::Escape:
          seen.rows = shownRows();
          return false;
      }
    }
    return false;
  });
  return ShowListsDialog(dialog);
}

void UserResizeWindow(int clientWidth, int clientHeight) {
  null_ui::ResizeMainWindow(clientWidth, clientHeight);
}

ControlRect ShownRect(const Text& name) {
  return null_ui::ControlRectOf(name);
}

Text ShownRowHover(const Text& name, int row) {
  return null_ui::ListItemHover(name, row);
}

void ShowLogAndAct(const LogDialog& dialog, const std::vector<LogStep>& steps, SeenLog& seen) {
  null_ui::PlayLogDialogs([&](null_ui::OpenLog& open) {
    LogModel& model = open.model;
    seen.title = open.dialog.title;
    for (const LogPage& page : open.dialog.pages) seen.pages.push_back(page.name);
    Text selected;
    const auto state = [&] {
      const LogPage& page = model.Shown();
      std::vector<Text> findings;
      for (const LogFindingRow& row : page.findings) findings.push_back(row.text);
      seen.states.push_back({page.verdict, findings, model.Detail(), page.logNote, page.logLines,
                             selected, !page.folder.empty()});
    };
    state();
    for (const LogStep& step : steps) {
      switch (step.kind) {
        case LogStep::Kind::Page:
          model.ShowPage(step.index);
          selected.clear();
          break;
        case LogStep::Kind::Select:
          model.Select(step.index);
          break;
        case LogStep::Kind::Activate: {
          const int line = model.Activate(step.index);
          selected = line < 0 ? Text() : model.Shown().logLines[static_cast<size_t>(line)];
          break;
        }
        case LogStep::Kind::Escape:
          seen.closed = true;
          return;
      }
      state();
    }
  });
  ShowLogDialog(dialog);
}
