/*
 * Reads the last server run from the shards' logs, or from one given log file, and prints a
 * verdict line and finding lines for each shard. A folder error ends the command only when the
 * shards' own logs are wanted; with a given file it just leaves the cluster and its remembered
 * mods empty, and the file is still read. The lines of all shards are gathered first and written
 * once, and the exit status tells whether a run failed or could not be read.
 */
#include <vector>

#include "cli/commands.h"
#include "cli/folders.h"
#include "cli/shown_text.h"
#include "cluster/generate.h"
#include "cluster/remembered_cluster.h"
#include "cluster/shard_logs.h"
#include "platform/console.h"
#include "platform/files.h"
#include "server/log_finding_text.h"
#include "server/server_log.h"

namespace {

// The verdict line begins with the shard's word and each finding line with the finding's kind, so
// the first column tells the two apart. Names and messages go through OnOneLine, since a line end
// inside a mod's name would split its row.
Text RunLines(const ShardLogName& shard, const LogRun& run, const LogPlace& place) {
  Text lines = Text(shard.word) + "\t" + LogVerdictWord(run.verdict) + "\t" +
               OnOneLine(LogVerdictText(run, place)) + "\n";
  for (const LogFinding& finding : run.findings) {
    lines += Text(LogFindingWord(finding.kind)) + "\t" + shard.word + "\t" +
             IntToText(static_cast<std::int32_t>(finding.line)) + "\t" + OnOneLine(finding.modKey) +
             "\t" + OnOneLine(finding.modName) + "\t" + OnOneLine(LogFindingText(finding, place)) +
             "\n";
  }
  return lines;
}

}  // namespace

int RunLogCommand(const CliOptions& options, const platform::ProgramFolders& own,
                  const ReaderCommand& reader) {
  SettledFolder client;
  SettledFolder server;
  const Text error = SettleBothFolders(options.client, options.server, own, client, server);
  const bool ownLog = options.logFile.empty();
  // With --file the error stays set but is not told: the tests of error below then skip each
  // lookup that needs the folders.
  if (!error.empty() && ownLog) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  Text file;
  if (!ownLog) {
    file = platform::AbsoluteFolder(options.logFile);
    const auto none = [](std::string_view) { return false; };
    // Only a missing file is refused here; with any other result the file goes on to
    // ReadServerLog.
    if (file.empty() || ReadFileInPieces(file, none) == FileRead::Missing) {
      WriteError("tamberlode-cli: --file: there is no file '" + options.logFile + "'\n");
      return kExitBadInput;
    }
  }
  // The cluster the server runs: its enabled mods, its ports, its running shards.
  const Text cluster = error.empty() ? ServerClusterFolder(client.folder) : Text();
  const RememberedCluster remembered =
      error.empty() ? RememberOwnCluster(own, client.folder, reader) : RememberedCluster();
  if (ownLog && cluster.empty()) {
    WriteError("tamberlode-cli: the folder where the server keeps its clusters cannot be found\n");
    return kExitBadInput;
  }
  // Only the shards' own logs ask whether their server runs: a given file is no running log.
  const std::vector<RunningShard> running =
      error.empty() && ownLog ? RunningClusterShards(server.folder) : std::vector<RunningShard>();

  Text output;
  bool failed = false;
  for (const ShardLogName& shard : kShardLogs) {
    // With --shard only that shard passes. Without it the shards' own logs are all read, but a
    // given file is read once, as the master's, or the same text would be reported again for the
    // caves.
    if (options.logShard ? *options.logShard != shard.shard
                         : !ownLog && shard.shard != WorldShard::Master) {
      continue;
    }
    LogReading reading;
    reading.enabledMods = EnabledModsOf(remembered.modOverrides);
    reading.serverRunning = ownLog && ShardRuns(running, shard);
    const LogRun run = ReadServerLog(ownLog ? ShardLogPath(cluster, shard) : file, reading);
    const LogPlace place = ShardLogPlace(cluster, shard);
    output += RunLines(shard, run, place);
    // Once set, failed stays set while the loop goes on, so a failed master does not keep the
    // caves' lines from being printed.
    failed = failed || run.verdict == LogVerdict::Failed || run.unreadable;
  }
  WriteOutput(output);
  return failed ? kExitFailed : kExitDone;
}
