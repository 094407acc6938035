#include "cluster/shard_logs.h"

#include <algorithm>
#include <optional>

#include "cluster/game_ini.h"
#include "platform/files.h"

namespace {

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

}  // namespace

const ShardLogName& OtherShard(const ShardLogName& shard) {
  return shard.shard == WorldShard::Master ? kShardLogs[1] : kShardLogs[0];
}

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

Text ShardLogPath(const Text& cluster, const ShardLogName& shard) {
  return cluster + "\\" + shard.name + "\\server_log.txt";
}

LogPlace ShardLogPlace(const Text& cluster, const ShardLogName& shard) {
  const ShardLogName& other = OtherShard(shard);
  return {shard.name, ServerPort(cluster, shard.name), other.name, ServerPort(cluster, other.name)};
}

bool ShardRuns(const std::vector<RunningShard>& running, const ShardLogName& shard) {
  return std::any_of(running.begin(), running.end(),
                     [&](const RunningShard& r) { return r.shard == shard.name; });
}
