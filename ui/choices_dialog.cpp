// The dialog of choices' behaviour that every backend shares.
// Services: ChoiceHoverText, PageRows, PageCount, ChoicesModel, ChoicesDialogSize.
#include "ui/choices_dialog.h"

#include <algorithm>

namespace {

constexpr int kDialogWidth = 560;
// Room kept free beside the dialog on a narrow screen.
constexpr int kScreenMargin = 40;

}  // namespace

Text ChoiceHoverText(const ChoiceRow& row, int selected) {
  Text text = row.hover;
  if (selected >= 0 && selected < static_cast<int>(row.hovers.size()) &&
      !row.hovers[static_cast<size_t>(selected)].empty()) {
    text += (text.empty() ? "" : "\n") + row.hovers[static_cast<size_t>(selected)];
  }
  return text;
}

std::vector<int> PageRows(const ChoicesDialog& dialog, int page) {
  std::vector<int> rows;
  for (size_t i = 0; i < dialog.rows.size(); ++i) {
    if (dialog.pages.empty() ? page == 0 : dialog.rows[i].page == page) {
      rows.push_back(static_cast<int>(i));
    }
  }
  return rows;
}

int PageCount(const ChoicesDialog& dialog) {
  return std::max(1, static_cast<int>(dialog.pages.size()));
}

ChoicesModel::ChoicesModel(const ChoicesDialog& dialog) : dialog_(dialog) {
  for (const ChoiceRow& row : dialog.rows) selections_.push_back(row.selected);
  focus_ = FirstChoiceRow(0);
}

int ChoicesModel::FirstChoiceRow(int page) const {
  for (int row : PageRows(dialog_, page)) {
    if (IsChoiceRow(row)) return row;
  }
  return -1;
}

void ChoicesModel::ShowPage(int page) {
  if (page < 0 || page >= PageCount(dialog_)) return;
  page_ = page;
  focus_ = FirstChoiceRow(page);
}

bool ChoicesModel::IsChoiceRow(int row) const {
  return row >= 0 && row < static_cast<int>(dialog_.rows.size()) &&
         !dialog_.rows[static_cast<size_t>(row)].heading;
}

void ChoicesModel::Focus(int row) {
  if (IsChoiceRow(row)) focus_ = row;
}

void ChoicesModel::Select(int row, int choice) {
  if (IsChoiceRow(row)) selections_[static_cast<size_t>(row)] = choice;
}

void ChoicesModel::ResetToDefaults() {
  for (size_t i = 0; i < dialog_.rows.size(); ++i) {
    const ChoiceRow& row = dialog_.rows[i];
    if (!row.heading && row.defaultChoice >= 0) selections_[i] = row.defaultChoice;
  }
}

int ChoicesModel::Selected(int row) const {
  if (row < 0 || row >= static_cast<int>(selections_.size())) return -1;
  return selections_[static_cast<size_t>(row)];
}

Text ChoicesModel::Hover() const {
  if (focus_ < 0) return Text();
  return ChoiceHoverText(dialog_.rows[static_cast<size_t>(focus_)], Selected(focus_));
}

DialogSize ChoicesDialogSize(int rowsHeight, int belowHeight, DialogSize workArea) {
  return {std::min(kDialogWidth, workArea.width - kScreenMargin),
          std::min(rowsHeight + belowHeight, workArea.height * 4 / 5)};
}
