#include <vector>

#include "app/main_window_layout.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/headless_window.h"
#include "cluster/generate.h"
#include "platform/null/null_window_system.h"
#include "platform/window_system.h"

namespace {

// The button's handler takes no arguments, so its options and outcome live here.
GenerateOptions clickOptions;
bool clickSucceeded = false;

void OnGenerateClicked() {
  clickSucceeded = GenerateClusterWith(clickOptions);
}

// The 0-based rows of the numbers, in list order as ticks are taken; false with the first number
// that no row has.
bool RowsToTick(const std::vector<int>& numbers, std::vector<int>& rows, int& missing) {
  std::vector<bool> ticked(static_cast<size_t>(GetListItemCount(kModList)), false);
  for (int number : numbers) {
    bool found = false;
    for (size_t row = 0; row < ticked.size(); ++row) {
      if (GetListItemText(kModList, static_cast<int>(row), 0) == IntToText(number)) {
        ticked[row] = found = true;
      }
    }
    if (!found) {
      missing = number;
      return false;
    }
  }
  for (size_t row = 0; row < ticked.size(); ++row) {
    if (ticked[row]) rows.push_back(static_cast<int>(row));
  }
  return true;
}

int PlayersItem(const Text& text) {
  for (int index = 0; !GetComboItemText(kPlayersCombo, index).empty(); ++index) {
    if (GetComboItemText(kPlayersCombo, index) == text) return index;
  }
  return -1;
}

// What the user does in the window for these options.
void FillForm(const CliOptions& options, const std::vector<int>& rows) {
  null_ui::TypeText(kTokenEdit, options.token);
  null_ui::TypeText(kNameEdit, options.name);
  null_ui::TypeText(kDescriptionEdit, options.description);
  null_ui::TypeText(kPasswordEdit, options.password);
  if (!options.maxPlayers.empty()) {
    null_ui::SelectComboItem(kPlayersCombo, PlayersItem(options.maxPlayers));
  }
  for (int row : rows) null_ui::SetListItemChecked(kModList, row, true);
  if (options.pvp) null_ui::Click(kPvpCheck);
  if (options.console) null_ui::Click(kConsoleCheck);
  if (!options.modeRadio.empty()) null_ui::Click(options.modeRadio);
}

// The messages the window would have shown, one a line.
Text ShownMessages() {
  Text lines;
  for (const null_ui::ShownDialog& dialog : null_ui::ShownDialogs()) {
    lines += ReplaceSubtext(dialog.text, "\r\n", "\n") + "\n";
  }
  return lines;
}

}  // namespace

int RunGenerateCommand(const CliOptions& options) {
  const Text error = OpenHeadlessWindow(options, true);
  if (!error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  std::vector<int> rows;
  int missing = 0;
  if (!RowsToTick(options.mods, rows, missing)) {
    CloseHeadlessWindow();
    WriteError("tamberlode-cli: there is no mod row " + IntToText(missing) +
               "; the mods command lists the rows\n");
    return kExitBadInput;
  }
  FillForm(options, rows);
  BindClick(kGenerateButton, OnGenerateClicked);
  clickOptions.copyToDocuments = options.copyToDocuments;
  null_ui::ClearShownDialogs();
  null_ui::Click(kGenerateButton);
  const Text messages = ShownMessages();
  CloseHeadlessWindow();
  if (!clickSucceeded) {
    WriteError(messages);
    return kExitFailed;
  }
  WriteOutput(messages);
  return kExitDone;
}
