// The dialog of lists the user edits entry by entry (who may play), and the rules every backend
// shows it by.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/text.h"

// A dialog of lists side by side, owned by the main window: each list under its label, one entry
// a row (several can be selected); under each a box to type an entry into with 添加 (Enter in the
// box adds too) and 删除所选; under one of them a number with its bounds; a line that says why a
// typed entry was refused; 确定 and 取消. A line of notice may stand above the lists.
struct EditableList {
  Text label;
  std::vector<Text> entries;
};
struct ListsDialog {
  Text title;
  std::vector<EditableList> lists;
  // What a typed entry becomes (trimmed, corrected), or nullopt with the reason in refusal.
  std::function<std::optional<Text>(const Text& typed, Text& refusal)> check;
  // An entry as its row shows it (an entry the check would refuse, marked as such).
  std::function<Text(const Text& entry)> shown;
  // The number under list numberList, from 0 to numberMax; no number when its label is empty.
  Text numberLabel;
  int numberList = 0;
  int number = 0;
  int numberMax = 0;
  // One line above the lists; none when empty.
  Text topNotice = {};
};
inline const Text kAddEntryCaption = "添加";
inline const Text kRemoveEntriesCaption = "删除所选";

struct ListsDialogResult {
  std::vector<std::vector<Text>> lists;  // the entries of each list
  int number = 0;
  bool operator==(const ListsDialogResult&) const = default;
};
// Shows the dialog until the user closes it: the lists and the number when he pressed 确定; none
// when he pressed 取消 or Esc or closed it.
std::optional<ListsDialogResult> ShowListsDialog(const ListsDialog& dialog);

// What an open dialog of lists holds, kept by the rules every backend follows: a backend tells it
// what the user did and shows what it holds. The dialog must outlive it.
class ListsModel {
 public:
  explicit ListsModel(const ListsDialog& dialog);
  const std::vector<Text>& Entries(int list) const;
  // The rows of the list as it shows them.
  std::vector<Text> ShownRows(int list) const;
  // The user typed the text into the list's box and pressed 添加: true when the box is to be
  // emptied (the entry was added, or was there already); false when the check refused it, and
  // Notice() says why. An entry already there is not added again.
  bool Add(int list, const Text& typed);
  // 删除所选: the rows selected (numbers of the rows as they are shown now) go.
  void Remove(int list, const std::vector<int>& rows);
  // The number as the user set it, held within its bounds.
  void SetNumber(int number);
  int Number() const { return number_; }
  // Why the last entry typed was refused; empty once one is added.
  const Text& Notice() const { return notice_; }
  ListsDialogResult Result() const;

 private:
  bool IsList(int list) const;

  const ListsDialog& dialog_;
  std::vector<std::vector<Text>> lists_;
  int number_ = 0;
  Text notice_;
};
