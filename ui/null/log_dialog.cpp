// Services: ShowLogDialog, OpenFolderInFileManager.
#include "ui/log_dialog.h"

#include "ui/null/state.h"

using null_ui::S;

void ShowLogDialog(const LogDialog& dialog) {
  S().logsShown.push_back(dialog);
  LogModel model(dialog);
  null_ui::OpenLog open{dialog, model};
  if (S().logUser) S().logUser(open);
}

// The in-memory system has no file manager, and its log dialog no button to ask for one.
bool OpenFolderInFileManager(const Text& /*folder*/) {
  return false;
}
