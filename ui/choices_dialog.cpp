// The dialog of choices' behaviour that every backend shares.
// Services: ChoiceHoverText.
#include "ui/choices_dialog.h"

Text ChoiceHoverText(const ChoiceRow& row, int selected) {
  Text text = row.hover;
  if (selected >= 0 && selected < static_cast<int>(row.hovers.size()) &&
      !row.hovers[static_cast<size_t>(selected)].empty()) {
    text += (text.empty() ? "" : "\n") + row.hovers[static_cast<size_t>(selected)];
  }
  return text;
}
