// The cluster folder writer: MyDediServer with its Master and Caves shards and the seven files
// the dedicated server reads, in UTF-8. What the owner set in a folder's files stays there; the
// files are written together: all of them, or none.
#pragma once

#include <vector>

#include "cluster/cluster_form.h"
#include "cluster/owner_cluster.h"
#include "core/text.h"
#include "mods/listed_mod.h"
#include "platform/file_fault.h"
#include "world/world_option.h"

// One file of the cluster: its path below the cluster folder and its bytes.
struct ClusterFile {
  Text relativePath;
  Bytes bytes;
  bool ownerOnly = false;  // the token is the server owner's secret
  // An owner's Lua file that could not be edited in place: it is written whole, in the program's
  // layout, without the owner's comments.
  bool rewritten = false;
};

// The files of a generation for a cluster folder that holds the owner's files, in writing order:
// the token as the form has it; cluster.ini, both server.ini and both modoverrides.lua with what
// the form sets merged into the owner's (the template's where there is none; listedMods are
// every listed mod); each shard's worldgenoverride.lua with the world's values the form sets
// (worldOptions are the world's options), or where there is none the one the cluster always gets;
// a list of who may play only where the form's edits change it. An owner's modoverrides.lua and
// worldgenoverride.lua are edited in place where that reads back to exactly what is meant, so
// their comments and layout stay; otherwise they are written whole and marked rewritten. What an
// edit reads back as is run in the reader's process.
std::vector<ClusterFile> ClusterFiles(const ClusterForm& form, const Text& clusterKey,
                                      const std::vector<ListedMod>& listedMods,
                                      const WorldOptions& worldOptions, const OwnerCluster& owner,
                                      LuaJobClient& reader);

struct ClusterFolderResult {
  // The folders and files that could not be made, in writing order, and why; when there are any,
  // no file of the cluster was replaced (except those in notRestored, which could not be put
  // back).
  std::vector<FileFailure> failed;
  std::vector<FileFailure> notRestored;
  bool AllWritten() const { return failed.empty(); }
};

// Makes the cluster folder (with its missing parents) and its shard folders, and puts the files in
// place of the old ones once every one of them is written; any other file there stays. A file the
// game could not open for the length of its path is not written.
ClusterFolderResult WriteClusterFiles(const std::vector<ClusterFile>& files,
                                      const Text& clusterFolder);
