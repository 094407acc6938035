#include <vector>

#include "cli/choice_words.h"
#include "cli/commands.h"
#include "cli/folders.h"
#include "cli/mod_rows.h"
#include "cli/option_settings.h"
#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "cluster/remembered_cluster.h"
#include "cluster/remembered_options.h"
#include "mods/mod_option_choices.h"
#include "platform/console.h"

int RunOptionsCommand(const CliOptions& options, const platform::ProgramFolders& own,
                      const ReaderCommand& reader) {
  Text client;
  if (const Text error = SettleClientFolder(options.client, own, client); !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  std::vector<ListedMod> rows = ScanModRows(client, reader);
  const ListedMod* mod = RowNumbered(rows, options.optionsRow);
  if (mod == nullptr) {
    WriteError("tamberlode-cli: " + NoRowError(options.optionsRow) + "\n");
    return kExitBadInput;
  }
  if (const Text error = ReadRowOptions(rows, {options.optionsRow}, reader); !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitFailed;
  }
  // The current values are the remembered cluster's; a file of it that cannot be read stops the
  // command, as it stops a generation.
  const RememberedCluster remembered = RememberOwnCluster(own, client, reader);
  if (remembered.unreadable) {
    WriteError(ReplaceSubtext(UnreadableFileMessage(*remembered.unreadable), "\r\n", "\n"));
    return kExitBadInput;
  }
  if (mod->options.empty()) {
    WriteError("tamberlode-cli: " + ModRowShown(options.optionsRow, *mod) + " has no options\n");
    return kExitDone;
  }
  WriteOutput(OptionLines(
      ModOptionChoices(mod->options, RememberedOptionValues(remembered.modOverrides, *mod))));
  return kExitDone;
}
