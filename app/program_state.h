// The window program's run-wide state, held by the run and handed to every handler.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "cluster/cluster_form.h"
#include "cluster/generate.h"
#include "cluster/player_lists.h"
#include "core/text.h"
#include "lua/lua_job_client.h"
#include "mods/listed_mod.h"
#include "mods/server_copy.h"
#include "platform/program_folders.h"
#include "world/world_option.h"
#include "world/world_options_load.h"
#include "world/worldgen_override.h"

struct GameRoots {
  Text clientRoot;
  Text serverRoot;
};

// A mod the server's last run blamed: the mark its row's name takes, and its hover text.
struct ModMark {
  Text key;
  Text mark;
  Text hover;
};

struct ProgramState {
  // Where the program keeps tamberlode.ini and its run folder (the local MyDediServer).
  platform::ProgramFolders programFolders;
  // What the mod scan starts to read mods' files.
  ReaderCommand reader;
  // Settled while the main window is created, never changed afterwards.
  GameRoots folders;
  // The form's values that no control holds, read by a generation with the controls' texts: the
  // mode (0 until a handled mode radio is clicked), the option values set in the options dialog
  // by mod key (kept when a mod is unticked and ticked again), the world's values set in the
  // world dialog (nil until it is closed with 确定), what the players dialog changed in the lists
  // of who may play and the whitelist's places set there (merged into each cluster's own at the
  // next generation, and let go once one wrote them).
  ClusterForm form;
  // The scanned mods: every mod the server runs, in list order (see ModScan).
  std::vector<ListedMod> listedMods;
  // The server's copy of each, once compared.
  std::vector<std::optional<ServerCopy>> serverCopies;
  // The mod of each row of the list: those all clients need, and the server's own when the box
  // shows them or one is ticked.
  std::vector<size_t> rows;
  // Whether the scan has filled the list: generating and the options wait for it.
  bool modsRead = false;
  // The latest comparison of the server's copies.
  int compareRound = 0;
  // The entries of the remembered cluster's Master\modoverrides.lua: the options' values the
  // options dialog opens with.
  LuaData rememberedOverrides;
  // The world's options, once read from the game's scripts.
  std::optional<WorldOptions> worldOptions;
  // The remembered cluster's world files of each shard: what the world dialog opens with.
  ShardWorldFiles rememberedMasterWorld;
  ShardWorldFiles rememberedCavesWorld;
  // The shards of the cluster a dedicated server under the root runs now: asked by a generation
  // and when a dialog whose changes wait for one opens.
  std::function<std::vector<RunningShard>(const Text& serverRoot)> runningShards =
      RunningClusterShards;
  // Reads the world's options, beside the window (see world_options_load.h).
  std::function<WorldOptionsLoad(const Text& serverRoot, const Text& clientRoot,
                                 const ReaderCommand& reader, const Text& cacheFolder,
                                 const StopAsked& stopAsked)>
      loadWorldOptions = LoadWorldOptions;
  // The mods the server's last run blamed, as its logs said when last read (at the start, and
  // when the log dialog opened): the mod list marks their rows.
  std::vector<ModMark> modMarks;
  // Whether a mod's options are being read beside the window: the options wait for them.
  bool readingModOptions = false;
};
