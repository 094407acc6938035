#include <vector>

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/folders.h"
#include "cli/mod_rows.h"
#include "cli/progress_line.h"
#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "cluster/settings_file.h"

namespace {

// The folder names of the rows with these numbers, in list order as ticks are taken; false with
// the first number that no row has.
bool TickedMods(const std::vector<ModRow>& rows, const std::vector<int>& numbers, TextArray& keys,
                int& missing) {
  std::vector<bool> ticked(rows.size(), false);
  for (int number : numbers) {
    if (number < 1 || number > static_cast<int>(rows.size())) {
      missing = number;
      return false;
    }
    ticked[static_cast<size_t>(number - 1)] = true;
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    if (ticked[row]) keys.Append(rows[row].folderName);
  }
  return true;
}

// The messages the window would have shown, one a line.
Text Lines(const std::vector<Text>& messages) {
  Text lines;
  for (const Text& message : messages) lines += ReplaceSubtext(message, "\r\n", "\n") + "\n";
  return lines;
}

// The first error of the folders, the saved ones checked from the run folder, which this makes
// the current folder; empty when both are settled. The settings file must be readable, since
// the cluster key comes from it.
Text SettleBoth(const CliOptions& options, const platform::ProgramFolders& own,
                SettledFolder& client, SettledFolder& server) {
  if (Text error = SettingsFileError(own); !error.empty()) return error;
  client = SettleFolder(options.client, "--client", "1", "game client's root", own);
  if (!client.error.empty()) return client.error;
  server = SettleFolder(options.server, "--server", "2", "dedicated server's root", own);
  if (!server.error.empty()) return server.error;
  EnterRunFolder(own);
  if (Text error = SavedFolderError(client, "--client", own); !error.empty()) return error;
  return SavedFolderError(server, "--server", own);
}

}  // namespace

int RunGenerateCommand(const CliOptions& options, const platform::ProgramFolders& own) {
  SettledFolder client;
  SettledFolder server;
  if (const Text error = SettleBoth(options, own, client, server); !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }

  GenerateRequest request;
  int missing = 0;
  if (!TickedMods(ScanModRows(client.folder), options.mods, request.settings.ModKeys, missing)) {
    WriteError("tamberlode-cli: there is no mod row " + IntToText(missing) +
               "; the mods command lists the rows\n");
    return kExitBadInput;
  }
  request.settings.ClusterToken = options.token;
  request.settings.ClusterName = options.name;
  request.settings.ClusterDescription = options.description;
  request.settings.ClusterPassword = options.password;
  request.settings.MaxPlayers = options.maxPlayers;
  request.settings.Pvp = options.pvp;
  request.settings.ConsoleEnabled = options.console;
  request.settings.GameMode = options.gameMode;
  request.clientRoot = client.folder;
  request.serverRoot = server.folder;
  request.runFolder = own.runFolder;
  request.clusterKey = SavedSetting(own, kClusterKeyKey);
  request.copyToDocuments = options.copyToDocuments;
  request.documentsCluster = DocumentsClusterFolder();

  GenerateReport report;
  {
    // On a terminal, a line tells how far the copies are; it is gone before the messages come.
    ProgressLine line;
    if (!options.quiet && StandardErrorIsTerminal()) {
      request.onProgress = [&line](const GenerateProgress& progress) {
        line.Show(progress);
        return true;
      };
    }
    report = Generate(request);
  }
  const Text messages = Lines(GenerateMessages(report));
  if (!Succeeded(report)) {
    WriteError(messages);
    return report.outcome == GenerateOutcome::InvalidFormValue ? kExitBadInput : kExitFailed;
  }
  WriteOutput(messages);
  return kExitDone;
}
