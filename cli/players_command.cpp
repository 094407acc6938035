#include "cli/commands.h"
#include "cli/folders.h"
#include "cluster/generate_messages.h"
#include "cluster/player_lists.h"
#include "cluster/remembered_cluster.h"
#include "platform/console.h"

int RunPlayersCommand(const CliOptions& options, const platform::ProgramFolders& own,
                      const ReaderCommand& reader) {
  Text client;
  if (const Text error = SettleClientFolder(options.client, own, client); !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  // The lists the window's dialog opens with; a file that cannot be read stops it, as it stops a
  // generation.
  const RememberedCluster remembered = RememberOwnCluster(own, client, reader);
  if (remembered.unreadable) {
    WriteError(ReplaceSubtext(UnreadableFileMessage(*remembered.unreadable), "\r\n", "\n"));
    return kExitBadInput;
  }
  Text lines;
  for (size_t i = 0; i < kPlayerLists.size(); ++i) {
    for (const Text& line : remembered.playerLists[i]) {
      lines += PlayerListWord(kPlayerLists[i]) + "\t" + line +
               (IsKleiId(line) ? Text() : Text("\tnot-an-id")) + "\n";
    }
  }
  WriteOutput(lines);
  return kExitDone;
}
