// The logs of the cluster the server runs, as the window reads them: at the start, for the marks
// in the mod list, and when the log dialog opens.
#pragma once

#include <functional>
#include <vector>

#include "app/program_state.h"
#include "cluster/shard_logs.h"
#include "core/text.h"
#include "server/log_excerpt.h"
#include "server/server_log.h"

// What a shard's log said of the last run, with the part of it the dialog shows.
struct ShardLogRead {
  ShardLogName shard;
  Text path;
  LogRun run;
  LogPlace place;
  LogExcerpt excerpt;  // none unless asked for
};

// What the reading takes from the program's state, copied so that it can run beside the window.
struct LogSources {
  Text cluster;  // the server's cluster folder; empty when it cannot be found
  std::vector<EnabledMod> enabledMods;
  Text serverRoot;
  std::function<std::vector<RunningShard>(const Text& serverRoot)> runningShards;
};
LogSources LogSourcesOf(const ProgramState& state);

// How much of a run the dialog shows: its last lines, each cut at a length.
inline constexpr std::size_t kShownLogLines = 3000;
inline constexpr std::size_t kShownLogLineBytes = 2000;

// The shard as the window names it: 地上 (Master), 洞穴 (Caves).
Text ShardShownName(WorldShard shard);

// Each shard's log in the order of kShardLogs; with excerpts, the run's last lines too.
std::vector<ShardLogRead> ReadShardLogs(const LogSources& sources, bool excerpts);
