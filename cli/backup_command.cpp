#include "cli/commands.h"
#include "cli/folders.h"
#include "cluster/generate.h"
#include "cluster/program_settings.h"
#include "cluster/world_backup.h"
#include "platform/console.h"

int RunBackupCommand(const CliOptions& options, const platform::ProgramFolders& own) {
  SettledFolder client;
  SettledFolder server;
  if (const Text error = SettleBothFolders(options.client, options.server, own, client, server);
      !error.empty()) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  BackupRequest request;
  request.serverRoot = server.folder;
  request.cluster = ServerClusterFolder(client.folder);
  if (request.cluster.empty()) {
    WriteError("tamberlode-cli: the folder where the server keeps its clusters cannot be found\n");
    return kExitFailed;
  }
  request.backupsFolder = BackupsFolder(own.runFolder);
  request.kept = KeptBackupsOf(SavedSetting(own, kKeptBackupsKey));
  const BackupReport report = MakeBackup(request);
  const Text message = ReplaceSubtext(BackupMessage(report), "\r\n", "\n") + "\n";
  if (report.outcome != BackupOutcome::Made) {
    WriteError(message);
    return kExitFailed;
  }
  WriteOutput(message);
  return kExitDone;
}
