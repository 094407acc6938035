// The folder copy engine over each build's file layer, the same on both builds.
// Services: RelationOf, SameModifiedTime, PlanFolderCopy, StageCopyPlan.
#include "platform/folder_copy.h"

#include <algorithm>
#include <set>

#include "core/paths.h"
#include "platform/files.h"
#include "platform/folder_listing.h"
#include "platform/native_files.h"

namespace {

using Entries = std::vector<platform::FolderEntry>;

bool ByName(const platform::FolderEntry& a, const platform::FolderEntry& b) {
  return platform::CompareNames(a.name, b.name) < 0;
}

// One plan: the folders on the branch being walked, so a link loop ends.
struct PlanWalk {
  CopyPlan& plan;
  const Text& source;
  const Text& destination;
  std::set<Text> branch;
  std::int64_t granularity = 0;  // of the times both file systems keep; 0 until looked up

  void Folder(const Text& from, const Text& to, bool destinationExists, Text identity);
  // How finely both file systems keep times, looked up when a time is first compared: a first
  // copy compares none, and the look at the file systems costs as much as the rest of its plan.
  std::int64_t Granularity();
};

std::int64_t PlanWalk::Granularity() {
  if (granularity == 0) {
    granularity = std::max<std::int64_t>({platform::ModifiedTimeGranularity(source),
                                          platform::ModifiedTimeGranularity(destination), 1});
  }
  return granularity;
}

void PlanWalk::Folder(const Text& from, const Text& to, bool destinationExists, Text identity) {
  if (identity.empty()) identity = platform::FolderIdentity(from);
  if (identity.empty()) {
    plan.failed.push_back({from, platform::Exists(from) ? FileFault::Other : FileFault::NotFound});
    return;
  }
  Entries sourceEntries, destinationEntries;
  FileFault fault = platform::ListFolder(from, sourceEntries);
  if (fault != FileFault::None) {
    plan.failed.push_back({from, fault});
    return;
  }
  if (destinationExists &&
      (fault = platform::ListFolder(to, destinationEntries)) != FileFault::None) {
    plan.failed.push_back({to, fault});
    return;
  }
  // A link back to a folder being walked holds nothing that is not copied already.
  if (!branch.insert(identity).second) return;
  if (!destinationExists) plan.folders.push_back(to);
  std::sort(destinationEntries.begin(), destinationEntries.end(), ByName);
  for (const platform::FolderEntry& entry : destinationEntries) {
    if (!entry.isFolder && IsTemporaryName(entry.name))
      plan.leftovers.push_back(to + "\\" + entry.name);
  }
  for (const platform::FolderEntry& entry : sourceEntries) {
    if (IsTemporaryName(entry.name)) continue;
    const Text target = to + "\\" + entry.name;
    auto there =
        std::lower_bound(destinationEntries.begin(), destinationEntries.end(), entry, ByName);
    const bool found =
        there != destinationEntries.end() && platform::CompareNames(there->name, entry.name) == 0;
    // The name an entry already has there is the one it keeps.
    const Text placed = found ? to + "\\" + there->name : target;
    if (entry.isFolder) {
      if (found && !there->isFolder) {
        plan.failed.push_back({placed, FileFault::NotAFolder});
        continue;
      }
      Folder(from + "\\" + entry.name, placed, found, entry.identity);
      continue;
    }
    if (found && !there->isFolder && there->size == entry.size &&
        SameModifiedTime(there->modified, entry.modified, Granularity())) {
      continue;  // unchanged since the last copy
    }
    if (found && there->isFolder) {
      plan.failed.push_back({placed, FileFault::FolderInTheWay});
      continue;
    }
    if (!platform::OpenableByEveryProgram(placed)) {
      plan.failed.push_back({placed, FileFault::PathTooLong});
      continue;
    }
    plan.files.push_back({from + "\\" + entry.name, placed, entry.size, found});
    plan.bytes += entry.size;
  }
  branch.erase(identity);
}

// The identities of the folder, links followed, and of every folder above it, itself first.
std::vector<Text> IdentitiesUpFrom(const Text& folder) {
  // The part of the path that is there, with its links followed; a folder still to be made is
  // none of the others.
  Text existing = folder;
  while (!existing.empty() && !platform::Exists(existing)) existing = ParentFolder(existing);
  Text resolved = existing.empty() ? Text() : platform::ResolvedFolder(existing);
  if (resolved.empty()) resolved = existing;
  std::vector<Text> identities;
  for (Text path = resolved; !path.empty(); path = ParentFolder(path)) {
    identities.push_back(platform::FolderIdentity(path));
  }
  return identities;
}

}  // namespace

FolderRelation RelationOf(const Text& destination, const Text& source) {
  const Text sourceIdentity = platform::FolderIdentity(source);
  if (sourceIdentity.empty()) return FolderRelation::Apart;
  const std::vector<Text> up = IdentitiesUpFrom(destination);
  const auto found = std::find(up.begin(), up.end(), sourceIdentity);
  if (found == up.end()) return FolderRelation::Apart;
  // The destination itself is the first only when it is there.
  const bool there = platform::Exists(destination);
  return found == up.begin() && there ? FolderRelation::Same : FolderRelation::Inside;
}

bool SameModifiedTime(std::int64_t a, std::int64_t b, std::int64_t granularity) {
  // A copy's time is the source's, rounded up or down to the granularity: less than one apart.
  const std::int64_t apart = a > b ? a - b : b - a;
  return apart < std::max<std::int64_t>(granularity, 1);
}

CopyPlan PlanFolderCopy(const Text& source, const Text& destination) {
  CopyPlan plan;
  if (source.empty() || destination.empty() || !FolderExists(source)) {
    plan.failed.push_back({source.empty() ? destination : source, FileFault::NotFound});
    return plan;
  }
  if (platform::Exists(destination) && !FolderExists(destination)) {
    plan.failed.push_back({destination, FileFault::NotAFolder});
    return plan;
  }
  PlanWalk walk{plan, source, destination, {}};
  walk.Folder(source, destination, FolderExists(destination), Text());
  return plan;
}

bool StageCopyPlan(const CopyPlan& plan, FileStaging& staging, std::vector<FileFailure>& failed,
                   const BeforeCopyFile& beforeFile) {
  if (!plan.failed.empty()) {
    failed.insert(failed.end(), plan.failed.begin(), plan.failed.end());
    return false;
  }
  for (const Text& folder : plan.folders) {
    const FileFault fault = staging.MakeFolder(folder);
    if (fault != FileFault::None) {
      failed.push_back({folder, fault});
      return false;
    }
  }
  for (const Text& leftover : plan.leftovers) platform::RemoveFile(leftover);
  for (const PlannedFile& file : plan.files) {
    if (beforeFile && !beforeFile(file)) return false;
    const FileFault fault =
        staging.StageCopy(file.source, file.destination, file.size, file.replaces);
    if (fault != FileFault::None) {
      // The first failure ends the copy: the rest would be put back anyway.
      failed.push_back({file.destination, fault});
      return false;
    }
  }
  return true;
}
