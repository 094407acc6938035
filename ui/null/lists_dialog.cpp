// Services: ShowListsDialog.
#include "ui/lists_dialog.h"

#include "ui/null/state.h"

using null_ui::S;

std::optional<ListsDialogResult> ShowListsDialog(const ListsDialog& dialog) {
  S().listsShown.push_back(dialog);
  ListsModel model(dialog);
  null_ui::OpenLists open{dialog, model};
  // Unscripted, the user closes it.
  if (!S().listsUser || !S().listsUser(open)) return std::nullopt;
  return model.Result();
}
