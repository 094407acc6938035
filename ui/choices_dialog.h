// The dialog of rows of choices that serves every set of choices (a mod's options, the world's
// settings).
#pragma once

#include <optional>
#include <vector>

#include "core/text.h"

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
