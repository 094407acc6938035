#include <algorithm>
#include <optional>
#include <vector>

#include "cli/commands.h"
#include "cli/folders.h"
#include "cli/shown_text.h"
#include "cluster/game_ini.h"
#include "cluster/generate.h"
#include "cluster/remembered_cluster.h"
#include "platform/console.h"
#include "platform/files.h"
#include "server/log_finding_text.h"
#include "server/server_log.h"

namespace {

struct ShardLog {
  WorldShard shard;
  const char* word;  // as the command line writes it
  const char* name;  // as the cluster's folder names it
};
constexpr ShardLog kShardLogs[] = {{WorldShard::Master, "master", "Master"},
                                   {WorldShard::Caves, "caves", "Caves"}};

// The mods the cluster's Master enables, each by the folder the server loads it from (an entry
// "123" loads workshop-123); the log gives their names.
std::vector<EnabledMod> EnabledModsOf(const LuaData& overrides) {
  std::vector<EnabledMod> mods;
  for (const LuaField& entry : overrides.fields) {
    const LuaData& enabled = entry.value.Field("enabled");
    if (entry.key.kind != LuaData::Kind::String || enabled.kind != LuaData::Kind::Boolean ||
        !enabled.boolean) {
      continue;
    }
    Text key = entry.key.string;
    const bool digits = !key.empty() && std::all_of(key.begin(), key.end(),
                                                    [](char c) { return c >= '0' && c <= '9'; });
    if (digits) key = "workshop-" + key;
    mods.push_back({key, Text()});
  }
  return mods;
}

// The shard's server_port in its server.ini; empty when there is none to read.
Text ServerPort(const Text& cluster, const char* shard) {
  Bytes bytes;
  if (cluster.empty() ||
      ReadFileIfThere(cluster + "\\" + shard + "\\server.ini", bytes) != FileRead::Read) {
    return Text();
  }
  const std::optional<SettingsText> ini = DecodeGameIni(bytes);
  return ini ? GameIniValue(*ini, "NETWORK", "server_port") : Text();
}

Text RunLines(const ShardLog& shard, const LogRun& run, const LogPlace& place) {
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
  if (!error.empty() && ownLog) {
    WriteError("tamberlode-cli: " + error + "\n");
    return kExitBadInput;
  }
  Text file;
  if (!ownLog) {
    file = platform::AbsoluteFolder(options.logFile);
    const auto none = [](std::string_view) { return false; };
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
  for (const ShardLog& shard : kShardLogs) {
    if (options.logShard ? *options.logShard != shard.shard
                         : !ownLog && shard.shard != WorldShard::Master) {
      continue;
    }
    const ShardLog& other = shard.shard == WorldShard::Master ? kShardLogs[1] : kShardLogs[0];
    LogReading reading;
    reading.enabledMods = EnabledModsOf(remembered.modOverrides);
    reading.serverRunning =
        ownLog && std::any_of(running.begin(), running.end(),
                              [&](const RunningShard& r) { return r.shard == shard.name; });
    const Text path = ownLog ? cluster + "\\" + shard.name + "\\server_log.txt" : file;
    const LogRun run = ReadServerLog(path, reading);
    const LogPlace place{shard.name, ServerPort(cluster, shard.name), other.name,
                         ServerPort(cluster, other.name)};
    output += RunLines(shard, run, place);
    failed = failed || run.verdict == LogVerdict::Failed || run.unreadable;
  }
  WriteOutput(output);
  return failed ? kExitFailed : kExitDone;
}
