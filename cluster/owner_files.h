// The owner's files of a cluster folder as one table: where each lies, its format (which says how
// it is read), what the form takes from it and how a generation merges into it. Reading a cluster,
// remembering it for the form and writing it each go over the table, row by row.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "cluster/cluster_form.h"
#include "cluster/player_lists.h"
#include "core/settings_text.h"
#include "core/text.h"
#include "lua/lua_data.h"
#include "lua/lua_job_client.h"
#include "mods/listed_mod.h"
#include "world/world_option.h"

struct ClusterFile;
struct OwnerCluster;
struct RememberedCluster;

enum class OwnerFileFormat {
  Token,     // one line, written anew from the form; one that cannot be read counts as missing
  Ini,       // cluster.ini and server.ini, read as the game reads them (see game_ini.h)
  LuaTable,  // a chunk that returns a table, run in the reading process as the game runs it
  Lines,     // a list of who may play (see player_lists.h)
};

// One of the owner's files as it was read.
struct OwnerFileContent {
  bool present = false;     // false: missing (a token also when it is no UTF-8 text)
  Text token;               // Token: its text
  SettingsText ini;         // Ini: its text
  LuaData table;            // LuaTable: the table it returns
  Bytes source;             // LuaTable: its bytes, which a generation edits in place
  std::vector<Text> lines;  // Lines: its lines (see DecodePlayerList)
};

// What a generation merges into a cluster folder's files.
struct FileGeneration {
  const ClusterForm& form;
  const Text& clusterKey;
  const std::vector<ListedMod>& listedMods;  // every listed mod
  const WorldOptions& worldOptions;          // the world's options
  const OwnerCluster& owner;                 // the folder's files as read
  LuaJobClient& reader;  // what an edited Lua file reads back as is checked in its process
};

// A row of the table: one of the owner's files.
struct OwnerFile {
  Text relativePath;  // below the cluster folder
  OwnerFileFormat format;
  std::optional<WorldShard> shard;  // the shard whose folder holds it
  std::optional<PlayerList> list;   // the list of who may play it holds
  // What the form takes from the file when it is there; null: nothing.
  void (*remember)(const OwnerFile& row, const OwnerFileContent& file,
                   RememberedCluster& remembered);
  // The file a generation writes in place of the owner's (file, none when missing); none when it
  // leaves the file as it is. Null: it never writes the file.
  std::optional<ClusterFile> (*merge)(const OwnerFile& row, const OwnerFileContent& file,
                                      const FileGeneration& generation);
};

// Every owner's file, in the order a generation writes them.
std::span<const OwnerFile> OwnerFiles();
// The row of the owner's file the path leads to (a cluster folder's path with the row's below it);
// null when it leads to none.
const OwnerFile* OwnerFileAt(const Text& path);
