#include "cluster/backup_list.h"

#include <algorithm>
#include <string>

#include "cluster/owner_table.h"
#include "cluster/world_backup.h"
#include "platform/folder_listing.h"
#include "platform/zip_archive.h"

namespace {

// A .meta is a few hundred bytes; anything far larger is not the game's.
constexpr std::size_t kMetaLimit = std::size_t{1} << 20;

bool Digits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Hex(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  });
}

// The .meta of the shard's newest snapshot: "<shard>/save/session/<16 hex>/<10 digits>.meta" with
// the highest slot; empty when there is none.
std::string NewestMeta(const std::vector<std::string>& members, const std::string& shard) {
  const std::string prefix = shard + "/save/session/";
  std::string newest;
  std::string newestSlot;
  for (const std::string& name : members) {
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    if (rest.size() != 16 + 1 + 10 + 5 || rest[16] != '/' || !Hex(rest.substr(0, 16)) ||
        rest.compare(27, 5, ".meta") != 0) {
      continue;
    }
    const std::string slot = rest.substr(17, 10);
    if (Digits(slot) && slot > newestSlot) {
      newestSlot = slot;
      newest = name;
    }
  }
  return newest;
}

SnapshotWorld WorldOf(const ZipArchive& archive, const std::vector<std::string>& members,
                      const std::string& shard, LuaJobClient& reader) {
  SnapshotWorld world;
  const std::string meta = NewestMeta(members, shard);
  Bytes bytes;
  if (meta.empty() || archive.Read(meta, bytes, kMetaLimit) != ZipFault::None) return world;
  const OwnerTableRead read = ReadOwnerTable(bytes, reader, meta.substr(meta.rfind('/') + 1));
  if (read.problem) return world;
  world.read = true;
  const LuaData& cycles = read.entries.Field("clock").Field("cycles");
  if (cycles.kind == LuaData::Kind::Number && cycles.number >= 0 && cycles.number < 1e9) {
    world.day = static_cast<int>(cycles.number) + 1;
  }
  const LuaData& season = read.entries.Field("seasons").Field("season");
  if (season.kind == LuaData::Kind::String) world.season = season.string;
  return world;
}

// "20261218-130509" of a backup's name as "2026-12-18 13:05:09".
Text TimeOf(const Text& name) {
  const Text stamp = name.substr(13, 15);
  return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
         stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

bool IsZipName(const Text& name) {
  if (name.size() < 4) return false;
  Text end = name.substr(name.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return end == ".zip";
}

}  // namespace

std::vector<ListedBackup> ListBackups(const Text& backupsFolder, LuaJobClient& reader) {
  std::vector<platform::FolderEntry> entries;
  platform::ListFolder(backupsFolder, entries);
  std::vector<Text> own = BackupNames(backupsFolder);
  std::reverse(own.begin(), own.end());
  std::vector<Text> others;
  for (const platform::FolderEntry& entry : entries) {
    if (!entry.isFolder && IsZipName(entry.name) && !IsBackupName(entry.name)) {
      others.push_back(entry.name);
    }
  }
  std::sort(others.begin(), others.end());
  std::vector<ListedBackup> listed;
  for (const std::vector<Text>* names : {&own, &others}) {
    for (const Text& name : *names) {
      ListedBackup backup;
      backup.name = name;
      if (names == &own) backup.time = TimeOf(name);
      const auto entry =
          std::find_if(entries.begin(), entries.end(),
                       [&](const platform::FolderEntry& e) { return e.name == name; });
      if (entry != entries.end()) backup.size = entry->size;
      ZipArchive archive;
      if (archive.OpenInPlace(backupsFolder + "\\" + name) == ZipFault::None) {
        const std::vector<std::string> members = archive.Members();
        const bool cluster =
            std::find(members.begin(), members.end(), "cluster.ini") != members.end();
        backup.state = cluster ? BackupState::Backup : BackupState::Foreign;
        if (cluster) {
          backup.master = WorldOf(archive, members, "Master", reader);
          backup.caves = WorldOf(archive, members, "Caves", reader);
        }
      }
      listed.push_back(std::move(backup));
    }
  }
  return listed;
}
