#include <algorithm>
#include <vector>

#include "cli/commands.h"
#include "cli/folders.h"
#include "cli/mod_rows.h"
#include "cli/option_settings.h"
#include "cli/progress_line.h"
#include "cli/world_settings.h"
#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "cluster/generate_request.h"
#include "cluster/player_lists.h"
#include "cluster/program_settings.h"
#include "cluster/remembered_cluster.h"
#include "mods/mod_dependencies.h"
#include "platform/console.h"
#include "platform/run_account.h"
#include "world/world_options_load.h"

namespace {

// The keys of the mods of the rows with these numbers, in list order as ticks are taken; false with
// the first number that no row has.
// The keys of the rows of the numbers, in list order; the error for a number of no row or of a mod
// the game refuses to load, which is never ticked.
Text TickedMods(const std::vector<ListedMod>& rows, const std::vector<int>& numbers,
                std::vector<Text>& keys) {
  std::vector<bool> ticked(rows.size(), false);
  for (int number : numbers) {
    const ListedMod* row = RowNumbered(rows, number);
    if (row == nullptr) return NoRowError(number);
    if (!row->refusal.empty()) {
      return "--mod " + IntToText(number) + ": the game refuses to load " + row->name + " (" +
             row->refusal + "), so it cannot be ticked";
    }
    ticked[static_cast<size_t>(number - 1)] = true;
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    if (ticked[row]) keys.push_back(rows[row].key);
  }
  return Text();
}

// The messages the window would have shown, one a line.
Text Lines(const std::vector<Text>& messages) {
  Text lines;
  for (const Text& message : messages) lines += ReplaceSubtext(message, "\r\n", "\n") + "\n";
  return lines;
}

// The mods of the form, as the window lists them with its box off: every mod all clients need,
// and those only the server runs that the remembered cluster or this command ticks. Entries of
// the others in modoverrides.lua stay as they are.
std::vector<ListedMod> FormMods(const std::vector<ListedMod>& rows,
                                const std::vector<Text>& rememberedTicks,
                                const std::vector<Text>& ticks) {
  const auto ticked = [](const std::vector<Text>& keys, const Text& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  std::vector<ListedMod> mods;
  for (const ListedMod& mod : rows) {
    if (mod.kind != ModKind::ServerOnly || ticked(rememberedTicks, mod.key) ||
        ticked(ticks, mod.key)) {
      mods.push_back(mod);
    }
  }
  return mods;
}

// The lists' additions and removals and the whitelist's places into the form; the error when an
// ID is both added to and removed from a list, or the places exceed the player count.
Text SetPlayers(const CliOptions& options, ClusterForm& form) {
  for (size_t i = 0; i < kPlayerLists.size(); ++i) {
    const PlayerList list = kPlayerLists[i];
    for (const Text& id : options.addedPlayers[i]) {
      const std::vector<Text>& removed = options.removedPlayers[i];
      if (std::find(removed.begin(), removed.end(), id) != removed.end()) {
        return "'" + id + "' is both added to and removed from the " + PlayerListWord(list) +
               " list";
      }
      AddLine(form.playerEdits[i], id);
    }
    for (const Text& id : options.removedPlayers[i]) RemoveLine(form.playerEdits[i], id);
  }
  if (options.whitelistSlots) {
    if (*options.whitelistSlots > form.maxPlayers) {
      return "option '--whitelist-slots' is " + IntToText(*options.whitelistSlots) +
             "; the places kept for the whitelist must be from 0 to the player count, " +
             IntToText(form.maxPlayers);
    }
    form.whitelistSlots = options.whitelistSlots;
  }
  return Text();
}

}  // namespace

int RunGenerateCommand(const CliOptions& options, const platform::ProgramFolders& own,
                       const ReaderCommand& reader) {
  SettledFolder client;
  SettledFolder server;
  if (const Text error = SettleBothFolders(options.client, options.server, own, client, server);
      !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }

  // The form as the window would open it, then what the options set.
  std::vector<ListedMod> rows = ScanModRows(client.folder, reader);
  const RememberedCluster remembered =
      options.fresh ? RememberedCluster{} : RememberOwnCluster(own, client.folder, reader);
  ClusterForm form = OpeningForm(remembered, ModKeysOf(rows));
  const std::vector<Text> rememberedTicks = form.modKeys;
  if (options.mods) {
    form.modKeys = std::vector<Text>();
    if (const Text error = TickedMods(rows, *options.mods, form.modKeys); !error.empty()) {
      WriteError("tamberlode-cli: " + error + "\n");
      return kExitBadInput;
    }
  }
  // A ticked mod brings the mods it needs along; what is missing is a warning.
  const TickedWithDependencies dependencies = TickDependencies(rows, form.modKeys);
  if (const Text notice = DependencyNotice(rows, form.modKeys, dependencies); !notice.empty()) {
    WriteError("tamberlode-cli: " + ReplaceSubtext(notice, "\r\n", "\ntamberlode-cli: ") + "\n");
  }
  // A remembered tick of a mod the game refuses is dropped, as the window drops it.
  std::erase_if(form.modKeys, [&rows](const Text& key) {
    return std::any_of(rows.begin(), rows.end(), [&key](const ListedMod& mod) {
      return mod.key == key && !mod.refusal.empty();
    });
  });
  // Each mod given an option starts from the values its options would open with in the window.
  std::vector<int> optionRows;
  for (const OptionSetting& setting : options.optionSettings) optionRows.push_back(setting.row);
  if (const Text error = ReadRowOptions(rows, optionRows, reader); !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitFailed;
  }
  if (const Text error = SetModOptions(options.optionSettings, rows, remembered.modOverrides, form);
      !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  // The world's options are read only when a value of them is set.
  WorldOptions worldOptions;
  if (!options.worldSettings.empty()) {
    WorldOptionsLoad load = LoadWorldOptions(server.folder, client.folder, reader, own.runFolder);
    if (load.read.problem != WorldOptionsProblem::None) {
      WriteError("tamberlode-cli: " + WorldOptionsProblemText(load) + "\n");
      return kExitFailed;
    }
    worldOptions = std::move(load.read.options);
    if (const Text error = SetWorldValues(options.worldSettings, worldOptions, form);
        !error.empty()) {
      WriteError("tamberlode-cli: " + error + "\n");
      return kExitBadInput;
    }
  }
  form.clusterToken = options.token.value_or(form.clusterToken);
  form.clusterName = options.name.value_or(form.clusterName);
  form.clusterDescription = options.description.value_or(form.clusterDescription);
  form.clusterPassword = options.password.value_or(form.clusterPassword);
  form.maxPlayers = options.maxPlayers.value_or(form.maxPlayers);
  form.pvp = options.pvp.value_or(form.pvp);
  form.consoleEnabled = options.console.value_or(form.consoleEnabled);
  form.gameMode = options.gameMode.value_or(form.gameMode);
  if (const Text error = SetPlayers(options, form); !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }

  GenerateRequest request = NewGenerateRequest(form, FormMods(rows, rememberedTicks, form.modKeys),
                                               client.folder, server.folder, own);
  request.serverCopy = options.serverCopy;
  request.serverModsSetup =
      request.serverModsSetup && options.serverModsSetup && ServerModsSetupSaved(own);
  if (!options.backup) request.backupsFolder.clear();
  request.reader = reader;
  request.worldOptions = std::move(worldOptions);
  // Elevated as another account, the server copy lands in that account's documents.
  const platform::RunAccount account = platform::CurrentRunAccount();
  if (account.elevatedAsOtherUser && request.serverCopy && !request.serverCluster.empty()) {
    WriteError("tamberlode-cli: warning: " +
               ReplaceSubtext(OtherAccountWarning(account, request.serverCluster), "\r\n", "\n") +
               "\n");
  }

  GenerateReport report;
  {
    // Ctrl+C asks the generation to stop as the window's 取消 does: before the copies are put in
    // place nothing is changed, after it every mod is new.
    const InterruptCatch interrupts;
    // On a terminal, a line tells how far the copies are; it is gone before the messages come.
    ProgressLine line;
    const bool shown = !options.quiet && StandardErrorIsTerminal();
    request.onProgress = [&line, shown](const GenerateProgress& progress) {
      if (shown) line.Show(progress);
      return !InterruptRequested();
    };
    report = Generate(request);
  }
  const Text messages = Lines(GenerateMessages(report));
  if (!Succeeded(report)) {
    WriteError(messages);
    const bool badInput = report.outcome == GenerateOutcome::InvalidFormValue ||
                          report.outcome == GenerateOutcome::UnreadableFile;
    return badInput ? kExitBadInput : kExitFailed;
  }
  WriteOutput(messages);
  return kExitDone;
}
