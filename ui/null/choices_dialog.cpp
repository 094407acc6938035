// Services: ShowChoicesDialog.
#include "ui/choices_dialog.h"

#include <algorithm>

#include "ui/null/state.h"

using null_ui::S;

namespace {

// The rows laid out as the Windows dialog lays them out: one under the other with a margin above
// and below; the hover text and the buttons take the same room under them, and a line of notice
// the same above them.
constexpr int kRowHeight = 28;
constexpr int kMargin = 8;
constexpr int kBelowHeight = 110;
constexpr int kTopNoticeHeight = 20;
constexpr DialogSize kWorkArea = {1280, 1024};

}  // namespace

std::optional<std::vector<int>> ShowChoicesDialog(const ChoicesDialog& dialog) {
  S().choicesShown.push_back(dialog);
  ChoicesModel model(dialog);
  // The tallest page sets the height.
  size_t rows = 0;
  for (int page = 0; page < PageCount(dialog); ++page) {
    rows = std::max(rows, PageRows(dialog, page).size());
  }
  const int rowsHeight = 2 * kMargin + kRowHeight * static_cast<int>(rows);
  // A line of notice above the rows takes its room as what stands under them does.
  const int besideRows = kBelowHeight + (dialog.topNotice.empty() ? 0 : kTopNoticeHeight);
  const DialogSize size = ChoicesDialogSize(rowsHeight, besideRows, kWorkArea);
  null_ui::OpenChoices open{dialog, model, size, kWorkArea, rowsHeight, size.height - besideRows};
  // Unscripted, the user closes it.
  if (!S().choicesUser || !S().choicesUser(open)) return std::nullopt;
  return model.Result();
}
