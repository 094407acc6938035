// The cluster the owner runs, remembered for the form: the server's copy (what the server runs and
// what owners edit), or the copy beside the program when the server's has no cluster.ini.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "cluster/cluster_form.h"
#include "cluster/owner_cluster.h"
#include "core/text.h"
#include "lua/lua_data.h"
#include "platform/program_folders.h"
#include "world/worldgen_override.h"

// The form as it opens with nothing remembered: empty texts, 12 players, no PvP, no console, the
// mode radio 生存模式 shown (0: none clicked).
ClusterForm UntouchedForm();

struct RememberedCluster {
  Text folder;                         // where it was found; empty when there is none
  ClusterForm form = UntouchedForm();  // its values (the untouched form's where it gives none)
  LuaData modOverrides;                // the entries of its Master\modoverrides.lua, for the ticks
  // Its shards' world files, for the values the world's options open with.
  ShardWorldFiles masterWorld;
  ShardWorldFiles cavesWorld;
  // Its lists of who may play (in the order of kPlayerLists), and the places of its whitelist.
  std::array<std::vector<Text>, 3> playerLists;
  std::int32_t whitelistSlots = 0;
  // A file of it that could not be read: the form stays untouched.
  std::optional<UnreadableFile> unreadable;
};

// Its Lua files run in the reading process the command starts.
RememberedCluster RememberCluster(const Text& serverCluster, const Text& localCluster,
                                  const ReaderCommand& reader);
// The cluster of the program's own run: the server's copy (where the server of the client's
// edition reads it), or the copy in the program's run folder. The window and the command line
// open with it.
RememberedCluster RememberOwnCluster(const platform::ProgramFolders& programFolders,
                                     const Text& clientRoot, const ReaderCommand& reader);
// Of the folder that holds the cluster the owner runs, the one that has a cluster.ini: the
// server's copy first; empty when neither has one.
Text RememberedFolder(const Text& serverCluster, const Text& localCluster);
// The form as the window opens it: the remembered values, and as ticks the listed mods its
// modoverrides.lua enables.
ClusterForm OpeningForm(const RememberedCluster& remembered, const std::vector<Text>& listedKeys);
// The listed mods (their keys, in list order) that the entries enable (enabled=true), an entry
// naming a folder as the game matches it.
std::vector<Text> RememberedTicks(const LuaData& overrides, const std::vector<Text>& listedKeys);
// The world of a shard as the remembered cluster leaves it to the server, with the form's game
// mode: what the world's options open with (see OpeningWorldValues) and mark as the default.
struct RememberedWorld {
  LuaData opening;
  LuaData defaults;
};
RememberedWorld RememberedWorldValues(const ShardWorldFiles& files, const WorldOptions& options,
                                      WorldShard shard, std::int32_t gameMode);
RememberedWorld RememberedWorldValues(const RememberedCluster& remembered,
                                      const WorldOptions& options, WorldShard shard);
