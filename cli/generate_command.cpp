#include <vector>

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/folders.h"
#include "cli/progress_line.h"
#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "cluster/settings_file.h"
#include "mods/mod_scan.h"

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

}  // namespace

int RunGenerateCommand(const CliOptions& options, const Text& runFolder) {
  const SettledFolder client =
      SettleFolder(options.client, "--client", "1", "game client's root", runFolder);
  const SettledFolder server =
      client.error.empty()
          ? SettleFolder(options.server, "--server", "2", "dedicated server's root", runFolder)
          : SettledFolder{};
  const Text error = !client.error.empty() ? client.error : server.error;
  if (!error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }

  EnterRunFolder(runFolder);
  GenerateRequest request;
  int missing = 0;
  if (!TickedMods(ScanMods(client.folder + "\\mods"), options.mods, request.settings.ModKeys,
                  missing)) {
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
  request.runFolder = runFolder;
  request.clusterKey = SavedSetting(runFolder, kClusterKeyKey);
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
    return kExitFailed;
  }
  WriteOutput(messages);
  return kExitDone;
}
