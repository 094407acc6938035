// The backups in the program's backups folder, each with the world's day and season in each shard
// as the newest snapshot's .meta inside it says.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/text.h"
#include "lua/lua_job_client.h"

// What a shard's newest snapshot says; nothing when the shard has none, or its .meta is no Lua
// table.
struct SnapshotWorld {
  bool read = false;
  std::optional<int> day;  // clock.cycles + 1
  Text season;             // seasons.season; empty when it names none
};

enum class BackupState {
  Backup,   // a zip holding a cluster
  Damaged,  // no zip archive, or one whose directory is broken
  Foreign,  // a zip that holds no cluster.ini
};

struct ListedBackup {
  Text name;
  Text time;  // "2026-12-18 13:05:09" from a backup's own name; empty for another
  std::uint64_t size = 0;
  BackupState state = BackupState::Damaged;
  SnapshotWorld master;
  SnapshotWorld caves;
};

// The zip files of the folder: the program's own backups newest first, then any other by name.
// Each .meta runs in the reading process with the limits of an owner's file.
std::vector<ListedBackup> ListBackups(const Text& backupsFolder, LuaJobClient& reader);
