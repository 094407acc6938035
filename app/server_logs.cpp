#include "app/server_logs.h"

#include <optional>
#include <string_view>

#include "cluster/generate.h"
#include "platform/files.h"

Text ShardShownName(WorldShard shard) {
  return shard == WorldShard::Master ? "地上" : "洞穴";
}

LogSources LogSourcesOf(const ProgramState& state) {
  LogSources sources;
  sources.cluster = ServerClusterFolder(state.folders.clientRoot);
  sources.enabledMods = EnabledModsOf(state.rememberedOverrides);
  // The list's names, where the log gives none.
  for (EnabledMod& mod : sources.enabledMods) {
    for (const ListedMod& listed : state.listedMods) {
      if (listed.key == mod.key) mod.name = listed.name;
    }
  }
  sources.serverRoot = state.folders.serverRoot;
  sources.runningShards = state.runningShards;
  return sources;
}

std::vector<ShardLogRead> ReadShardLogs(const LogSources& sources, bool excerpts) {
  std::vector<ShardLogRead> logs;
  if (sources.cluster.empty()) return logs;
  // The processes are asked only once a shard has a log to judge.
  std::optional<std::vector<RunningShard>> running;
  for (const ShardLogName& shard : kShardLogs) {
    ShardLogRead log{shard, ShardLogPath(sources.cluster, shard), LogRun(),
                     ShardLogPlace(sources.cluster, shard), LogExcerpt()};
    const auto none = [](std::string_view) { return false; };
    if (!running && ReadFileInPieces(log.path, none) != FileRead::Missing) {
      running = sources.runningShards ? sources.runningShards(sources.serverRoot)
                                      : std::vector<RunningShard>();
    }
    LogReading reading;
    reading.enabledMods = sources.enabledMods;
    reading.serverRunning = running && ShardRuns(*running, shard);
    log.run = ReadServerLog(log.path, reading);
    if (excerpts && log.run.verdict != LogVerdict::NoLog) {
      log.excerpt = ReadLogExcerpt(log.path, log.run.firstLine, kShownLogLines, kShownLogLineBytes);
    }
    logs.push_back(std::move(log));
  }
  return logs;
}
