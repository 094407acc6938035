// How a test program acts on its window backend's real controls, as a user would. The contract
// cases call these; each backend's test program defines them for its own controls.
#pragma once

#include <optional>
#include <vector>

#include "core/text.h"
#include "ui/choices_dialog.h"
#include "ui/dialogs.h"
#include "ui/lists_dialog.h"
#include "ui/log_dialog.h"
#include "ui/window_system.h"

// The main window of the program's layout, created and shown; and taken down again.
void OpenDriverWindow();
void CloseDriverWindow();

// A mouse click on the control.
void UserClick(const Text& name);
// Replaces the text of an edit box by typing.
void UserType(const Text& name, const Text& text);
// Picks the drop-down item at the index.
void UserSelectItem(const Text& name, int index);
// Clicks the check box of a list row.
void UserTickRow(const Text& name, int row);

// What the control shows of itself: a caption; a list's column captions or a drop-down list's
// items joined by "|"; the empty text for an edit box or the frame.
Text ShownCaption(const Text& name);
Text ShownWindowTitle();

// What a message box showed.
struct SeenMessage {
  Text title;
  Text text;
  int buttons = 0;
};
// Shows the message box with ShowMessage and presses the button of that answer in it; returns
// what ShowMessage returned and fills what the box showed.
MessageAnswer ShowMessageAndPress(const Text& text, MessageButtons buttons, const Text& title,
                                  MessageAnswer press, SeenMessage& seen);

// What a user does in a dialog of choices, step by step.
struct ChoicesStep {
  enum class Kind { Select, Reset, Page, Ok, Cancel, Escape } kind;
  int row = 0;  // for Page, the page
  int choice = 0;
};
// What the dialog showed: its title; each row as its label and its items joined by "|" (a
// heading as "# " and its label); the names of its pages' tabs; and the hover text shown after
// each Select, Reset and Page.
struct SeenChoices {
  Text title;
  std::vector<Text> rows;
  std::vector<Text> hovers;
  std::vector<Text> pages;
  // As it opened: the row whose drop-down list had the focus (-1: none had it) and the hover text.
  int focusedRow = -1;
  Text openingHover;
  // Its client size as it opened, the work area of its screen, and the height its rows need
  // against the height of the room they are shown in.
  int width = 0, height = 0;
  int screenWidth = 0, screenHeight = 0;
  int rowsHeight = 0, rowsRoom = 0;
  // The line of notice above the rows; empty when none shows.
  Text topNotice;
};
// Shows the dialog with ShowChoicesDialog and plays the steps in it (the last one closes it);
// returns what ShowChoicesDialog returned and fills what the dialog showed.
std::optional<std::vector<int>> ShowChoicesAndAct(const ChoicesDialog& dialog,
                                                  const std::vector<ChoicesStep>& steps,
                                                  SeenChoices& seen);

// What a user does in a dialog of lists, step by step.
struct ListsStep {
  enum class Kind { Add, AddWithEnter, Remove, Number, Ok, Cancel, Escape } kind;
  int list = 0;
  Text text;              // typed into the list's box, then 添加 or Enter
  std::vector<int> rows;  // selected, then 删除所选
  int number = 0;         // typed into the number's box
};
// What the dialog showed: its title, each list's label, the rows of each list as it opened and
// after the last step, and after each Add or AddWithEnter the line that says why an entry was
// refused and what the list's box then held; the number's label and value as it opened.
struct SeenLists {
  Text title;
  std::vector<Text> labels;
  std::vector<std::vector<Text>> openingRows;
  std::vector<std::vector<Text>> rows;
  std::vector<Text> notices;
  std::vector<Text> boxes;
  Text numberLabel;
  int openingNumber = -1;
  // The line of notice above the lists; empty when none shows.
  Text topNotice;
};
// Shows the dialog with ShowListsDialog and plays the steps in it (the last one closes it);
// returns what ShowListsDialog returned and fills what the dialog showed.
std::optional<ListsDialogResult> ShowListsAndAct(const ListsDialog& dialog,
                                                 const std::vector<ListsStep>& steps,
                                                 SeenLists& seen);

// The user drags the main window to this client size; where a control of the window then stands
// in its client area.
void UserResizeWindow(int clientWidth, int clientHeight);
ControlRect ShownRect(const Text& name);

// The hover text of a row of the window's list; line ends as "\n".
Text ShownRowHover(const Text& name, int row);

// What a user does in the log dialog, step by step.
struct LogStep {
  enum class Kind { Page, Select, Activate, Escape } kind;
  int index = 0;  // the page, or the finding
};
// What the log dialog shows of its page: the verdict, the findings' rows, the detail under them,
// the line over the log, the log view's lines, the text selected in it, and whether the folder
// button takes clicks.
struct SeenLogPage {
  Text verdict;
  std::vector<Text> findings;
  Text detail;
  Text note;
  std::vector<Text> logLines;
  Text selected;
  bool folderEnabled = false;
};
struct SeenLog {
  Text title;
  std::vector<Text> pages;          // the tabs' names
  std::vector<SeenLogPage> states;  // as it opened, then after each step but Escape
  bool closed = false;              // the dialog closed after the last step
};
// Shows the dialog with ShowLogDialog and plays the steps in it (the last one closes it).
void ShowLogAndAct(const LogDialog& dialog, const std::vector<LogStep>& steps, SeenLog& seen);
