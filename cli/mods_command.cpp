#include "cli/commands.h"
#include "platform/console.h"
#include "cli/folders.h"
#include "cli/mod_rows.h"
#include "platform/user_paths.h"

int RunModsCommand(const CliOptions& options, const platform::ProgramFolders& own,
                   const ReaderCommand& reader) {
  Text client;
  if (const Text error = SettleClientFolder(options.client, own, client); !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  Text rows;
  int number = 0;
  for (const ListedMod& mod : ScanModRows(client, reader)) {
    rows +=
        IntToText(++number) + "\t" + mod.name + "\t" + platform::UserPath(mod.modinfoPath) + "\n";
  }
  WriteOutput(rows);
  return kExitDone;
}
