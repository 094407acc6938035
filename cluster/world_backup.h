// Backups of the server's copy of the cluster: its files and both shards' worlds (save/) in one zip
// in the program's own backups folder, the newest few kept. Made on demand and before a generation
// changes a cluster that has a world.
#pragma once

#include <ctime>
#include <functional>
#include <vector>

#include "core/text.h"
#include "platform/file_fault.h"
#include "server/running_shards.h"

inline const Text kKeptBackupsKey = "Backups";
inline constexpr int kDefaultKeptBackups = 10;

// How many backups to keep for the setting's text: 1 to 99, else the default.
int KeptBackupsOf(const Text& setting);
// The program's backups folder: runFolder + "\backups".
Text BackupsFolder(const Text& runFolder);
// Whether the cluster has a world: a save folder in either shard.
bool HasWorld(const Text& cluster);
// Whether the name is one of the backups' own names, "MyDediServer_YYYYMMDD-HHMMSS.zip", or with
// "-N" before ".zip" for a second one within that second: the only files ever pruned.
bool IsBackupName(const Text& name);
// The backups' names in the folder, oldest first; other files are left out.
std::vector<Text> BackupNames(const Text& backupsFolder);

struct BackupRequest {
  Text serverRoot;
  Text cluster;  // the server's copy of MyDediServer
  Text backupsFolder;
  int kept = kDefaultKeptBackups;
  // The time the backup is named after.
  std::function<std::time_t()> clock = [] { return std::time(nullptr); };
  // The shards of the cluster that a server under the root runs; null: RunningClusterShards.
  std::function<std::vector<RunningShard>(const Text& serverRoot)> runningShards;
};

enum class BackupOutcome {
  Made,           // the archive is complete in the backups folder
  NoCluster,      // the server's copy has no cluster.ini; nothing was done
  ServerRunning,  // a server runs the cluster and writes its world now; nothing was done
  Failed,         // the archive could not be written; nothing of it is left
};

struct BackupReport {
  BackupOutcome outcome = BackupOutcome::Failed;
  Text archive;  // the archive made, or the one that failed
  std::vector<FileFailure> failed;
  std::vector<RunningShard> runningShards;
  // Older backups removed beyond the number kept, and those that could not be.
  std::vector<Text> pruned;
  std::vector<FileFailure> notPruned;
};

// Zips the cluster's files (cluster.ini, cluster_token.txt, the lists of who may play) and each
// shard's (server.ini, the override files and save/, not its logs) into a new archive named after
// the clock, then removes the oldest of the program's own backups beyond the number kept.
BackupReport MakeBackup(const BackupRequest& request);

// What the window shows and the command line prints for the report.
Text BackupMessage(const BackupReport& report);
