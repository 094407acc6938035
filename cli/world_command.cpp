#include "cli/choice_words.h"
#include "cli/commands.h"
#include "cli/folders.h"
#include "cluster/generate_messages.h"
#include "cluster/remembered_cluster.h"
#include "platform/console.h"
#include "world/world_option_choices.h"
#include "world/world_options_load.h"

int RunWorldCommand(const CliOptions& options, const platform::ProgramFolders& own,
                    const ReaderCommand& reader) {
  SettledFolder client;
  SettledFolder server;
  if (const Text error = SettleBothFolders(options.client, options.server, own, client, server);
      !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  const WorldOptionsLoad load =
      LoadWorldOptions(server.folder, client.folder, reader, own.runFolder);
  if (load.read.problem != WorldOptionsProblem::None) {
    WriteError("tamberlode-cli: " + WorldOptionsProblemText(load) + "\n");
    return kExitFailed;
  }
  // The current values are the remembered cluster's; a file of it that cannot be read stops the
  // command, as it stops a generation.
  const RememberedCluster remembered = RememberOwnCluster(own, client.folder, reader);
  if (remembered.unreadable) {
    WriteError(ReplaceSubtext(UnreadableFileMessage(*remembered.unreadable), "\r\n", "\n"));
    return kExitBadInput;
  }
  const RememberedWorld world =
      RememberedWorldValues(remembered, load.read.options, options.worldShard);
  WriteOutput(OptionLines(WorldOptionChoices(ShardOptions(load.read.options, options.worldShard),
                                             world.opening, world.defaults)));
  return kExitDone;
}
