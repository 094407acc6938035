// Services: BrowseForFolder, ShowMessageBox.
#include "ui/dialogs.h"

#include "ui/backend.h"
#include "ui/null/state.h"

using null_ui::S;

Text BrowseForFolder(const Text& title, const Text& startFolder) {
  S().shown.push_back({null_ui::ShownDialog::Kind::FolderPicker, title, Text(), false,
                       MessageButtons::Ok, PickerStartFolder(startFolder)});
  if (S().pickerAnswers.empty()) return Text();
  Text answer = S().pickerAnswers.front();
  S().pickerAnswers.pop_front();
  return answer;
}

MessageAnswer ShowMessageBox(const Text& text, MessageButtons buttons, const Text& title,
                             bool ownedByMainWindow) {
  S().shown.push_back(
      {null_ui::ShownDialog::Kind::MessageBox, title, text, ownedByMainWindow, buttons, Text()});
  if (S().messageAnswers.empty()) return MessageAnswer::Ok;
  const MessageAnswer answer = S().messageAnswers.front();
  S().messageAnswers.pop_front();
  return answer;
}
