// The folder copy engine over each build's file layer, the same on both builds.
// Services: RelationOf, StageFolderCopy, CopyFolder.
#include "platform/folder_copy.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "platform/files.h"
#include "platform/native_files.h"
#include "platform/native_paths.h"
#include "platform/search.h"

namespace {

namespace fs = std::filesystem;

// One copy: where it stages, what failed, and the folders on the branch being walked.
struct CopyWalk {
  FileStaging& staging;
  std::vector<Text>& failed;
  const BeforeCopyFile& beforeFile;
  std::set<Text> branch;
  bool stopped = false;

  void Folder(const Text& from, const Text& to);
};

void CopyWalk::Folder(const Text& from, const Text& to) {
  const Text identity = platform::FolderIdentity(from);
  if (identity.empty()) {
    failed.push_back(to);
    return;
  }
  // A link back to a folder being copied (a loop) holds nothing that is not copied already.
  if (!branch.insert(identity).second) return;
  std::vector<platform::FolderEntry> sourceEntries, destinationEntries;
  if (!staging.MakeFolder(to)) {
    failed.push_back(to);
  } else if (!platform::ListFolderEntries(from, sourceEntries) ||
             !platform::ListFolderEntries(to, destinationEntries)) {
    failed.push_back(to);
  } else {
    std::map<Text, const platform::FolderEntry*> existing;
    for (const platform::FolderEntry& entry : destinationEntries) {
      if (!entry.isFolder && IsTemporaryName(entry.name)) {
        platform::RemoveFile(to + "\\" + entry.name);  // left by a run that was ended
      } else {
        existing[entry.name] = &entry;
      }
    }
    for (const platform::FolderEntry& entry : sourceEntries) {
      if (stopped) break;
      if (IsTemporaryName(entry.name)) continue;
      const Text target = to + "\\" + entry.name;
      if (entry.isFolder) {
        Folder(from + "\\" + entry.name, target);
        continue;
      }
      auto there = existing.find(entry.name);
      if (there != existing.end() && !there->second->isFolder &&
          there->second->size == entry.size && there->second->modified == entry.modified) {
        continue;  // unchanged since the last copy
      }
      if (beforeFile && !beforeFile(target, entry.size)) {
        stopped = true;
        break;
      }
      if (!staging.StageCopy(from + "\\" + entry.name, target)) failed.push_back(target);
    }
  }
  branch.erase(identity);
}

}  // namespace

FolderRelation RelationOf(const Text& destination, const Text& source) {
  const Text sourceIdentity = platform::FolderIdentity(source);
  if (sourceIdentity.empty()) return FolderRelation::Apart;
  std::error_code error;
  fs::path path = fs::weakly_canonical(platform::NativePath(destination), error);
  if (error) path = fs::absolute(platform::NativePath(destination), error);
  if (error) return FolderRelation::Apart;
  // The destination itself, then each folder above it.
  for (bool itself = true;; itself = false) {
    if (platform::FolderIdentity(platform::PathText(path)) == sourceIdentity) {
      return itself ? FolderRelation::Same : FolderRelation::Inside;
    }
    if (!path.has_relative_path()) return FolderRelation::Apart;
    path = path.parent_path();
  }
}

bool StageFolderCopy(const Text& source, const Text& destination, FileStaging& staging,
                     std::vector<Text>& failed, const BeforeCopyFile& beforeFile) {
  const size_t failedBefore = failed.size();
  if (source.empty() || destination.empty() || !FolderExists(source)) {
    failed.push_back(destination);
    return false;
  }
  CopyWalk walk{staging, failed, beforeFile, {}};
  walk.Folder(source, destination);
  return failed.size() == failedBefore && !walk.stopped;
}

bool CopyFolder(const Text& source, const Text& destination) {
  switch (RelationOf(destination, source)) {
    case FolderRelation::Same:
      return FolderExists(source);
    case FolderRelation::Inside:
      return false;
    case FolderRelation::Apart:
      break;
  }
  FileStaging staging;
  std::vector<Text> failed;
  if (!StageFolderCopy(source, destination, staging, failed)) return false;
  return staging.Commit();
}
