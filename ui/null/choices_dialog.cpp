// Services: ShowChoicesDialog.
#include "ui/choices_dialog.h"

#include "ui/null/state.h"

using null_ui::S;

std::optional<std::vector<int>> ShowChoicesDialog(const ChoicesDialog& dialog) {
  S().choicesShown.push_back(dialog);
  // Unscripted, the user closes it.
  return S().choicesUser ? S().choicesUser(dialog) : std::nullopt;
}
