// A cluster folder as the owner left it: the files a generation writes there, read as the game
// reads them. A generation keeps from them what the form does not set; the form opens with them.
#pragma once

#include <optional>
#include <vector>

#include "cluster/owner_files.h"
#include "core/text.h"
#include "lua/lua_job_client.h"
#include "lua/unreadable_file.h"

struct OwnerCluster {
  // Each of the owner's files as it was read, in the order of OwnerFiles().
  std::vector<OwnerFileContent> byRow = std::vector<OwnerFileContent>(OwnerFiles().size());
  // The file at that path below the folder (a path of the table).
  const OwnerFileContent& File(const Text& relativePath) const;
};

struct OwnerClusterRead {
  OwnerCluster files;
  // The first file that could not be read as the game reads it: nothing may be written over the
  // folder then.
  std::optional<UnreadableFile> unreadable;
};

// Reads the files of the cluster folder (one that is missing, or a missing file, reads as none);
// the Lua files run in the reader's process.
OwnerClusterRead ReadOwnerCluster(const Text& clusterFolder, LuaJobClient& reader);
