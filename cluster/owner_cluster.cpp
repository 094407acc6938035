#include "cluster/owner_cluster.h"

#include "cluster/game_ini.h"
#include "cluster/player_lists.h"
#include "core/codepage.h"
#include "lua/lua_sandbox.h"
#include "mods/mod_overrides.h"
#include "platform/files.h"

namespace {

class Reader {
 public:
  explicit Reader(const Text& folder) : folder_(folder) {}

  // The file's bytes; none when it is missing or, noted, when it cannot be read.
  std::optional<Bytes> FileBytes(const Text& relative) {
    Bytes bytes;
    FileFault why;
    switch (ReadFileIfThere(folder_ + "\\" + relative, bytes, &why)) {
      case FileRead::Read:
        return bytes;
      case FileRead::Missing:
        return std::nullopt;
      case FileRead::Unreadable:
        Fail(relative, UnreadableCause::CannotOpen, Text(), why);
        return std::nullopt;
    }
    return std::nullopt;
  }

  std::optional<SettingsText> Ini(const Text& relative) {
    const std::optional<Bytes> bytes = FileBytes(relative);
    if (!bytes) return std::nullopt;
    std::optional<SettingsText> ini = DecodeGameIni(*bytes);
    if (!ini) Fail(relative, UnreadableCause::NotUtf8);
    return ini;
  }

  std::optional<LuaData> Overrides(const Text& relative) {
    const std::optional<Bytes> bytes = FileBytes(relative);
    if (!bytes) return std::nullopt;
    ModOverridesRead read = ReadModOverrides(*bytes, sandbox_);
    if (!read.problem) {
      sources.emplace(relative, *bytes);
      return std::move(read.entries);
    }
    Fail(relative, *read.problem, read.luaError);
    return std::nullopt;
  }

  // The table the file returns; nil when it is missing or, noted, cannot be read.
  LuaData World(const Text& relative) {
    const std::optional<Bytes> bytes = FileBytes(relative);
    if (!bytes) return LuaData();
    const size_t slash = relative.rfind('\\');
    WorldFileRead read = ReadWorldFile(*bytes, relative.substr(slash + 1), sandbox_);
    if (!read.problem) {
      sources.emplace(relative, *bytes);
      return std::move(read.table);
    }
    Fail(relative, *read.problem, read.luaError);
    return LuaData();
  }

  std::optional<std::vector<Text>> Lines(const Text& relative) {
    const std::optional<Bytes> bytes = FileBytes(relative);
    if (!bytes) return std::nullopt;
    std::optional<std::vector<Text>> lines = DecodePlayerList(*bytes);
    if (!lines) Fail(relative, UnreadableCause::NotUtf8);
    return lines;
  }

  std::optional<UnreadableFile> unreadable;
  std::map<Text, Bytes> sources;  // of the Lua files read

 private:
  void Fail(const Text& relative, UnreadableCause cause, const Text& luaError = Text(),
            FileFault fault = FileFault::None) {
    if (!unreadable) unreadable = UnreadableFile{folder_ + "\\" + relative, cause, luaError, fault};
  }

  Text folder_;
  LuaSandbox sandbox_;
};

}  // namespace

OwnerClusterRead ReadOwnerCluster(const Text& clusterFolder) {
  OwnerClusterRead read;
  Reader reader(clusterFolder);
  OwnerCluster& files = read.files;
  // The token is written anew from the form, never merged: one that cannot be read is only not
  // remembered.
  Bytes token;
  if (ReadFileIfThere(clusterFolder + "\\cluster_token.txt", token) == FileRead::Read &&
      IsValidUtf8(token.data)) {
    files.token = Utf8ToAnsi(token.data);
  }
  files.clusterIni = reader.Ini("cluster.ini");
  files.masterServerIni = reader.Ini("Master\\server.ini");
  files.cavesServerIni = reader.Ini("Caves\\server.ini");
  files.masterOverrides = reader.Overrides("Master\\modoverrides.lua");
  files.cavesOverrides = reader.Overrides("Caves\\modoverrides.lua");
  for (auto [shard, world] :
       {std::pair{"Master", &files.masterWorld}, std::pair{"Caves", &files.cavesWorld}}) {
    world->worldgenOverride = reader.World(Text(shard) + "\\worldgenoverride.lua");
    world->levelDataOverride = reader.World(Text(shard) + "\\leveldataoverride.lua");
  }
  for (size_t i = 0; i < kPlayerLists.size(); ++i) {
    files.playerLists[i] = reader.Lines(PlayerListFile(kPlayerLists[i]));
  }
  files.luaSources = std::move(reader.sources);
  read.unreadable = reader.unreadable;
  return read;
}
