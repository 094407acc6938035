// The dialogs' behaviour that every backend shares.
// Services: ShowMessage, PickerStartFolder.
#include "ui/dialogs.h"

#include "core/paths.h"
#include "platform/files.h"
#include "ui/backend.h"

Text PickerStartFolder(const Text& startFolder) {
  Text folder = startFolder;
  while (!folder.empty() && !FolderExists(folder)) folder = ParentFolder(folder);
  return folder;
}

MessageAnswer ShowMessage(const Text& text, MessageButtons buttons, const Text& title,
                          bool ownedByMainWindow) {
  return ShowMessageBox(text, buttons, title.empty() ? kDefaultMessageTitle : title,
                        ownedByMainWindow);
}
