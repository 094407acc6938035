/*
 * Prints the numbered mod list as tab-separated rows, with the state of the server's copy when a
 * server root can be used. The client folder must be settled or the command ends, while a server
 * folder is required to be good only when it was given with --server. Rows go to standard output
 * and remarks to standard error, so a script can take the rows alone.
 */
#include "cli/commands.h"
#include "cli/folders.h"
#include "cli/mod_rows.h"
#include "cluster/program_settings.h"
#include "cluster/server_mods_setup.h"
#include "mods/mod_row_cells.h"
#include "mods/server_copy.h"
#include "platform/console.h"
#include "server/game_versions.h"

int RunModsCommand(const CliOptions& options, const platform::ProgramFolders& own,
                   const ReaderCommand& reader) {
  // The server's root compares its copies; without one saved or given they are unknown.
  const SettledFolder server =
      SettleFolder(options.server, "--server", kServerRootKey, "dedicated server's root", own);
  if (!options.server.empty() && !server.error.empty()) {
    WriteError("tamberlode-cli: " + server.error + "\n");
    return kExitBadInput;
  }
  Text client;
  if (const Text error = SettleClientFolder(options.client, own, client); !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  std::vector<ListedMod> mods = ScanModRows(client, reader);
  if (!options.allMods) {
    // Server-only mods come last in the scan, so dropping them leaves the other numbers as they
    // are with --all.
    std::erase_if(mods, [](const ListedMod& mod) { return mod.kind == ModKind::ServerOnly; });
  }
  // A saved server folder that fails this check turns the comparison off instead of ending the
  // command.
  const bool compared = server.error.empty() && SavedFolderError(server, "--server", own).empty();
  const std::vector<ServerCopy> copies =
      compared ? CompareServerCopies(
                     mods, {server.folder, ServerModsSetupDownloads(client, server.folder, reader)},
                     reader)
               : std::vector<ServerCopy>();
  Text rows;
  for (size_t i = 0; i < mods.size(); ++i) {
    // copies is read by the index of mods, so the list must be filtered before the comparison and
    // not after it.
    const std::optional<ServerCopy> copy = compared ? std::optional(copies[i]) : std::nullopt;
    const ModRowCells cells =
        RowCells(static_cast<int>(i) + 1, mods[i], copy, CellWords::CommandLine);
    rows += cells.number + "\t" + cells.name + "\t" + cells.path + "\t" + cells.kind + "\t" +
            cells.serverCopy + "\n";
  }
  WriteOutput(rows);
  if (server.error.empty()) {
    if (const Text older = OlderServerText(client, server.folder); !older.empty()) {
      WriteError("tamberlode-cli: " + older + "\n");
    }
  }
  return kExitDone;
}
