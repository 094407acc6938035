// The dialogs' behaviour that every backend shares.
// Services: ShowMessage.
#include "ui/dialogs.h"

#include "ui/backend.h"

MessageAnswer ShowMessage(const Text& text, MessageButtons buttons, const Text& title,
                          bool ownedByMainWindow) {
  return ShowMessageBox(text, buttons, title.empty() ? kDefaultMessageTitle : title,
                        ownedByMainWindow);
}
