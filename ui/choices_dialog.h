// The dialog of rows of choices that serves every set of choices (a mod's options, the world's
// settings), and the rules every backend shows it by.
#pragma once

#include <optional>
#include <vector>

#include "core/text.h"

// A dialog of rows of choices (a mod's options, the world's settings), owned by the main window:
// each row a label and a drop-down of its choices, or a heading; under them the hover text of the
// row in focus (see ChoiceHoverText); the buttons 恢复默认 (every row back to its default choice,
// on every page), 确定 and 取消. With pages, the rows stand on tabs of those names, one page shown
// at a time. It scrolls, and every row can be reached with the keyboard. A line of notice may
// stand above the rows.
struct ChoiceRow {
  Text label;
  std::vector<Text> choices;  // none for a heading
  std::vector<Text> hovers;   // of each choice, empty where there is none
  Text hover;                 // of the row itself
  int selected = -1;
  int defaultChoice = -1;  // what 恢复默认 selects; -1: it leaves the row as it is
  bool heading = false;
  int page = 0;  // the page it stands on, when the dialog has pages
};
struct ChoicesDialog {
  Text title;
  std::vector<ChoiceRow> rows;
  std::vector<Text> pages = {};  // the tabs' names; none: one page without a tab
  Text topNotice = {};           // one line above the rows (and tabs); none when empty
};
inline const Text kResetChoicesCaption = "恢复默认";
// Shows the dialog until the user closes it: the choice selected in each row when he pressed
// 确定; none when he pressed 取消 or Esc or closed it.
std::optional<std::vector<int>> ShowChoicesDialog(const ChoicesDialog& dialog);
// What the dialog shows of a row in focus with that choice: the row's hover text and the
// choice's, one under the other.
Text ChoiceHoverText(const ChoiceRow& row, int selected);
// The rows of a page, in order; a dialog without pages has all its rows on page 0.
std::vector<int> PageRows(const ChoicesDialog& dialog, int page);
// How many pages it shows: one without pages.
int PageCount(const ChoicesDialog& dialog);

// What an open dialog of choices holds, the choice of each row and the row in focus, kept by the
// rules every backend follows: a backend tells it what the user did and shows what it holds. The
// dialog must outlive it.
class ChoicesModel {
 public:
  explicit ChoicesModel(const ChoicesDialog& dialog);
  // The row in focus, -1 while none is: at the start the first row of the first page that is no
  // heading.
  int FocusRow() const { return focus_; }
  // The page shown, 0 at the start.
  int Page() const { return page_; }
  // The user chose a page: its first row that is no heading takes the focus.
  void ShowPage(int page);
  // The user moved the focus to a row; a heading takes none.
  void Focus(int row);
  // The user picked a choice of a row; a heading has none.
  void Select(int row, int choice);
  // 恢复默认: every row back to its default choice; a row without one keeps what it has.
  void ResetToDefaults();
  int Selected(int row) const;
  // The hover text under the rows: that of the row in focus with its choice, whichever row
  // changed last.
  Text Hover() const;
  // What 确定 gives: one entry for each row, headings included, which keep what they came with.
  const std::vector<int>& Result() const { return selections_; }

 private:
  bool IsChoiceRow(int row) const;
  int FirstChoiceRow(int page) const;

  const ChoicesDialog& dialog_;
  std::vector<int> selections_;
  int focus_ = -1;
  int page_ = 0;
};

// A dialog's client area, or a screen's work area, in pixels.
struct DialogSize {
  int width = 0;
  int height = 0;
};
// The client size a dialog of choices opens with, when its rows need rowsHeight pixels and the
// hover text and the buttons under them belowHeight: 560 wide and as tall as they need, but 40
// pixels narrower than the work area of its screen at most and never taller than four fifths of
// it. The rows scroll in what room is left them.
DialogSize ChoicesDialogSize(int rowsHeight, int belowHeight, DialogSize workArea);
