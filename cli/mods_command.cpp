#include "app/main_window_layout.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/headless_window.h"
#include "platform/window_system.h"

int RunModsCommand(const CliOptions& options) {
  const Text error = OpenHeadlessWindow(options, false);
  if (!error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  Text rows;
  for (int row = 0; row < GetListItemCount(kModList); ++row) {
    rows += GetListItemText(kModList, row, 0) + "\t" + GetListItemText(kModList, row, 1) + "\t" +
            GetListItemText(kModList, row, 2) + "\n";
  }
  CloseHeadlessWindow();
  WriteOutput(rows);
  return kExitDone;
}
