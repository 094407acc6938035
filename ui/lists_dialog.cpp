// The dialog of lists' behaviour that every backend shares.
// Services: ListsModel.
#include "ui/lists_dialog.h"

#include <algorithm>

ListsModel::ListsModel(const ListsDialog& dialog) : dialog_(dialog) {
  for (const EditableList& list : dialog.lists) lists_.push_back(list.entries);
  SetNumber(dialog.number);
}

bool ListsModel::IsList(int list) const {
  return list >= 0 && list < static_cast<int>(lists_.size());
}

const std::vector<Text>& ListsModel::Entries(int list) const {
  static const std::vector<Text> none;
  return IsList(list) ? lists_[static_cast<size_t>(list)] : none;
}

std::vector<Text> ListsModel::ShownRows(int list) const {
  std::vector<Text> rows;
  for (const Text& entry : Entries(list))
    rows.push_back(dialog_.shown ? dialog_.shown(entry) : entry);
  return rows;
}

bool ListsModel::Add(int list, const Text& typed) {
  if (!IsList(list)) return false;
  Text refusal;
  const std::optional<Text> entry =
      dialog_.check ? dialog_.check(typed, refusal) : std::optional<Text>(typed);
  if (!entry) {
    notice_ = refusal;
    return false;
  }
  notice_.clear();
  std::vector<Text>& entries = lists_[static_cast<size_t>(list)];
  if (std::find(entries.begin(), entries.end(), *entry) == entries.end()) {
    entries.push_back(*entry);
  }
  return true;
}

void ListsModel::Remove(int list, const std::vector<int>& rows) {
  if (!IsList(list)) return;
  std::vector<Text>& entries = lists_[static_cast<size_t>(list)];
  std::vector<Text> kept;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (std::find(rows.begin(), rows.end(), static_cast<int>(i)) == rows.end()) {
      kept.push_back(entries[i]);
    }
  }
  entries = std::move(kept);
}

void ListsModel::SetNumber(int number) {
  number_ = std::clamp(number, 0, std::max(dialog_.numberMax, 0));
}

ListsDialogResult ListsModel::Result() const {
  return {lists_, number_};
}
