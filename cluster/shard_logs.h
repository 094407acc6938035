// Where each shard of the cluster the server runs keeps its log, and what the log's reader and its
// texts need of the cluster: the mods it enables, the ports, whether the shard runs now. The
// command line and the window read the logs alike through these.
#pragma once

#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"
#include "server/log_finding_text.h"
#include "server/running_shards.h"
#include "server/server_log.h"
#include "world/world_option.h"

struct ShardLogName {
  WorldShard shard;
  const char* word;  // as the command line writes it
  const char* name;  // as the cluster's folder names it
};
inline constexpr ShardLogName kShardLogs[] = {{WorldShard::Master, "master", "Master"},
                                              {WorldShard::Caves, "caves", "Caves"}};
const ShardLogName& OtherShard(const ShardLogName& shard);

// The mods the cluster's Master enables, each by the folder the server loads it from (an entry
// "123" loads workshop-123); the log gives their names.
std::vector<EnabledMod> EnabledModsOf(const LuaData& overrides);
// The shard's server_log.txt in the cluster folder.
Text ShardLogPath(const Text& cluster, const ShardLogName& shard);
// The shard, its port and the other shard's, as the texts name them; ports are empty where the
// cluster is empty or its server.ini gives none.
LogPlace ShardLogPlace(const Text& cluster, const ShardLogName& shard);
bool ShardRuns(const std::vector<RunningShard>& running, const ShardLogName& shard);
