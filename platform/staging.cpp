// Staged writes over each build's file layer, the same on both builds.
// Services: IsTemporaryName, RemoveLeftoverTemporaries, FileStaging.
#include "platform/staging.h"

#include <string>

#include "core/paths.h"
#include "platform/files.h"
#include "platform/native_files.h"

namespace {

const Text kTemporaryPrefix = ".tamberlode-tmp-";

}  // namespace

bool IsTemporaryName(const Text& name) {
  return name.compare(0, kTemporaryPrefix.size(), kTemporaryPrefix) == 0;
}

void RemoveLeftoverTemporaries(const Text& folder) {
  std::vector<platform::FolderEntry> entries;
  if (!platform::ListFolderEntries(folder, entries)) return;
  for (const platform::FolderEntry& entry : entries) {
    if (!entry.isFolder && IsTemporaryName(entry.name))
      platform::RemoveFile(folder + "\\" + entry.name);
  }
}

FileStaging::~FileStaging() {
  Discard();
}

Text FileStaging::NewTemporaryFor(const Text& target) {
  // One random part for the whole staging, and a count for each of its files.
  if (randomPart_.empty()) {
    unsigned char random[6];
    if (!platform::SecureRandomBytes(random, sizeof random)) return Text();
    for (unsigned char b : random) {
      randomPart_ += "0123456789abcdef"[b >> 4];
      randomPart_ += "0123456789abcdef"[b & 15];
    }
  }
  const Text name = kTemporaryPrefix + randomPart_ + "-" + std::to_string(++count_);
  // Beside the target, so putting it in place is a rename within one folder.
  const Text folder = FolderOfPath(target);
  return folder.empty() ? name : folder + "\\" + name;
}

bool FileStaging::MakeFolder(const Text& folder) {
  if (folder.empty()) return false;
  if (!CreateFolder(folder)) {
    if (FolderExists(folder)) return true;
    // The parent first; a drive or root that does not exist cannot be made.
    const Text parent = FolderOfPath(folder);
    if (parent.empty() || parent == folder || FolderExists(parent) || !MakeFolder(parent) ||
        !CreateFolder(folder)) {
      return false;
    }
  }
  madeFolders_.push_back(folder);
  return true;
}

bool FileStaging::StageBytes(const Text& target, const Bytes& bytes, bool ownerOnly) {
  if (target.empty() || !platform::CanReplace(target)) return false;
  // The same file again is left as it is, so an unchanged generation rewrites nothing.
  if (platform::HoldsExactly(target, bytes, ownerOnly)) return true;
  const Text temporary = NewTemporaryFor(target);
  if (temporary.empty() ||
      !platform::WriteNewFileFor(temporary, target, bytes, ownerOnly, /*flush=*/true)) {
    return false;
  }
  staged_.emplace_back(temporary, target);
  return true;
}

bool FileStaging::StageCopy(const Text& source, const Text& target, bool targetMayExist) {
  if (target.empty() || (targetMayExist && !platform::CanReplace(target))) return false;
  const Text temporary = NewTemporaryFor(target);
  if (temporary.empty() || !platform::CopyToNewFile(source, temporary)) return false;
  staged_.emplace_back(temporary, target);
  return true;
}

bool FileStaging::Commit(std::vector<Text>* failed) {
  bool all = true;
  for (const auto& [temporary, target] : staged_) {
    if (platform::ReplaceWith(temporary, target)) continue;
    all = false;
    platform::RemoveFile(temporary);
    if (failed != nullptr) failed->push_back(target);
  }
  staged_.clear();
  madeFolders_.clear();
  return all;
}

void FileStaging::Discard() {
  for (const auto& [temporary, target] : staged_) platform::RemoveFile(temporary);
  staged_.clear();
  for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) {
    platform::RemoveEmptyFolder(*it);
  }
  madeFolders_.clear();
}
