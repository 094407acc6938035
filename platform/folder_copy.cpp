// The folder copy engine over each build's file layer, the same on both builds.
// Services: RelationOf, PlanFolderCopy, StageCopyPlan, CopyFolder.
#include "platform/folder_copy.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/files.h"
#include "platform/native_files.h"
#include "platform/native_paths.h"
#include "platform/search.h"

namespace {

namespace fs = std::filesystem;

using Entries = std::vector<platform::FolderEntry>;

bool ByName(const platform::FolderEntry& a, const platform::FolderEntry& b) {
  return a.name < b.name;
}

// One plan: the folders on the branch being walked, so a link loop ends.
struct PlanWalk {
  CopyPlan& plan;
  std::set<Text> branch;

  void Folder(const Text& from, const Text& to, bool destinationExists, Text identity);
};

void PlanWalk::Folder(const Text& from, const Text& to, bool destinationExists, Text identity) {
  if (identity.empty()) identity = platform::FolderIdentity(from);
  Entries sourceEntries, destinationEntries;
  if (identity.empty() || !platform::ListFolderEntries(from, sourceEntries) ||
      (destinationExists && !platform::ListFolderEntries(to, destinationEntries))) {
    plan.failed.push_back(to);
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
    const bool found = there != destinationEntries.end() && there->name == entry.name;
    if (entry.isFolder) {
      Folder(from + "\\" + entry.name, target, found && there->isFolder, entry.identity);
      continue;
    }
    if (found && !there->isFolder && there->size == entry.size &&
        there->modified == entry.modified) {
      continue;  // unchanged since the last copy
    }
    plan.files.push_back({from + "\\" + entry.name, target, entry.size, found});
    plan.bytes += entry.size;
  }
  branch.erase(identity);
}

}  // namespace

namespace {

// The identities of the folder, links followed, and of every folder above it, itself first.
std::vector<Text> IdentitiesUpFrom(const Text& folder) {
  std::vector<Text> identities;
  std::error_code error;
  fs::path path = fs::weakly_canonical(platform::NativePath(folder), error);
  if (error) path = fs::absolute(platform::NativePath(folder), error);
  if (error) return identities;
  for (;;) {
    identities.push_back(platform::FolderIdentity(platform::PathText(path)));
    if (!path.has_relative_path()) return identities;
    path = path.parent_path();
  }
}

}  // namespace

FolderRelation RelationOf(const Text& destination, const Text& source) {
  const Text sourceIdentity = platform::FolderIdentity(source);
  if (sourceIdentity.empty()) return FolderRelation::Apart;
  const std::vector<Text> up = IdentitiesUpFrom(destination);
  const auto found = std::find(up.begin(), up.end(), sourceIdentity);
  if (found == up.end()) return FolderRelation::Apart;
  return found == up.begin() ? FolderRelation::Same : FolderRelation::Inside;
}

std::vector<FolderRelation> RelationsOf(const Text& destinationFolder, const Text& sourceFolder,
                                        const std::vector<Text>& names) {
  const std::vector<Text> above = IdentitiesUpFrom(destinationFolder);
  std::vector<FolderRelation> relations;
  for (const Text& name : names) {
    const Text source = sourceFolder + "\\" + name;
    const Text destination = destinationFolder + "\\" + name;
    const Text sourceIdentity = platform::FolderIdentity(source);
    if (sourceIdentity.empty()) {
      relations.push_back(FolderRelation::Apart);
    } else if (platform::IsLink(destination)) {
      relations.push_back(RelationOf(destination, source));  // it leads elsewhere
    } else if (platform::FolderIdentity(destination) == sourceIdentity) {
      relations.push_back(FolderRelation::Same);
    } else {
      const bool inside = std::find(above.begin(), above.end(), sourceIdentity) != above.end();
      relations.push_back(inside ? FolderRelation::Inside : FolderRelation::Apart);
    }
  }
  return relations;
}

CopyPlan PlanFolderCopy(const Text& source, const Text& destination) {
  CopyPlan plan;
  if (source.empty() || destination.empty() || !FolderExists(source)) {
    plan.failed.push_back(destination);
    return plan;
  }
  PlanWalk walk{plan, {}};
  walk.Folder(source, destination, FolderExists(destination), Text());
  return plan;
}

bool StageCopyPlan(const CopyPlan& plan, FileStaging& staging, std::vector<Text>& failed,
                   const BeforeCopyFile& beforeFile) {
  const size_t failedBefore = failed.size();
  failed.insert(failed.end(), plan.failed.begin(), plan.failed.end());
  for (const Text& folder : plan.folders) {
    if (!staging.MakeFolder(folder)) failed.push_back(folder);
  }
  for (const Text& leftover : plan.leftovers) platform::RemoveFile(leftover);
  for (const PlannedFile& file : plan.files) {
    if (beforeFile && !beforeFile(file)) return false;
    if (!staging.StageCopy(file.source, file.destination, file.replaces)) {
      failed.push_back(file.destination);
    }
  }
  return failed.size() == failedBefore;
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
  return StageCopyPlan(PlanFolderCopy(source, destination), staging, failed) && staging.Commit();
}
