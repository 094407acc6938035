// The command line of tamberlode-cli, read into plain values. Texts are code page 936.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "cluster/player_lists.h"
#include "core/text.h"
#include "world/world_option.h"

enum class CliCommand {
  Mods,
  Options,
  World,
  Players,
  Generate,
  Log,
  Backup,
  Backups,
  Help,
  Version
};

// One --option: the mod's row and what follows the colon, "NAME=VALUE", which is split against
// the mod's option names (a name may hold "=" itself).
struct OptionSetting {
  int row = 0;
  Text nameAndValue;
};

// One --world: the shard and what follows the colon, "NAME=VALUE".
struct WorldSetting {
  WorldShard shard = WorldShard::Master;
  Text nameAndValue;
};

struct CliOptions {
  CliCommand command = CliCommand::Help;
  // Folders as given on the command line; empty: not given.
  Text client;
  Text server;
  // The form; each one left out is what the window would show (the remembered cluster's value,
  // or with fresh the untouched form's).
  std::optional<Text> token;
  std::optional<Text> name;
  std::optional<Text> description;
  std::optional<Text> password;
  std::optional<std::int32_t> maxPlayers;
  std::optional<bool> pvp;
  std::optional<bool> console;
  std::optional<std::int32_t> gameMode;
  // Row numbers as the mods command prints them; given, they replace the remembered ticks.
  std::optional<std::vector<int>> mods;
  std::vector<OptionSetting> optionSettings;   // in the order given
  int optionsRow = 0;                          // the row whose options the options command prints
  WorldShard worldShard = WorldShard::Master;  // the shard whose options the world command prints
  std::vector<WorldSetting> worldSettings;     // in the order given
  std::optional<WorldShard> logShard;          // the shard whose log the log command reads
  Text logFile;                                // a log file to read in place of the cluster's
  // The Klei user IDs given to add to and remove from each list (in the order of kPlayerLists),
  // checked and corrected as the window corrects them.
  std::array<std::vector<Text>, 3> addedPlayers;
  std::array<std::vector<Text>, 3> removedPlayers;
  std::optional<std::int32_t> whitelistSlots;
  bool allMods = false;  // the mods command lists the server's own mods too
  bool fresh = false;    // start from the untouched form, not the remembered cluster
  bool serverCopy = true;
  bool serverModsSetup = true;  // the Steam server's dedicated_server_mods_setup.lua is written
  bool backup = true;           // generate backs a world up before it changes its cluster
  bool quiet = false;           // no progress line while the mods are copied
  // Output to a file or a pipe in code page 936 (GBK), as cmd's for /f and findstr read it;
  // otherwise UTF-8. A Windows console is given the characters either way.
  bool gbkOutput = false;
};

struct ParsedCommandLine {
  CliOptions options;
  Text error;  // empty when the command line is good
  Text help;   // the help asked for, with Help
};

// The arguments after the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<Text>& arguments);
