#include "cli/commands.h"
#include "cli/console.h"
#include "cli/folders.h"
#include "cli/mod_rows.h"
#include "platform/user_paths.h"

int RunModsCommand(const CliOptions& options, const platform::ProgramFolders& own) {
  const SettledFolder client =
      SettleFolder(options.client, "--client", "1", "game client's root", own);
  if (!client.error.empty()) {
    WriteError("tamberlode-cli: " + client.error + "\n");
    return kExitBadInput;
  }
  EnterRunFolder(own);
  if (const Text error = SavedFolderError(client, "--client", own); !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  Text rows;
  int number = 0;
  for (const ModRow& mod : ScanModRows(client.folder)) {
    rows +=
        IntToText(++number) + "\t" + mod.name + "\t" + platform::UserPath(mod.modinfoPath) + "\n";
  }
  WriteOutput(rows);
  return kExitDone;
}
