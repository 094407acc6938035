// Staged writes over each build's file layer, the same on both builds.
// Services: IsTemporaryName, RemoveLeftoverTemporaries, WritableFolderCheck, FileStaging.
#include "platform/staging.h"

#include <algorithm>
#include <string>

#include "core/paths.h"
#include "platform/files.h"
#include "platform/folder_listing.h"
#include "platform/native_files.h"

namespace {

// What earlier versions named their temporaries, still removed where they are left.
const Text kEarlierPrefix = ".tamberlode-tmp-";
// ".tl", eight hexadecimal digits of the staging, "-" and the file's number: short, so beside a
// name of 14 characters or more the temporary's path is no longer than its target's.
const Text kPrefix = ".tl";
constexpr size_t kRandomDigits = 8;

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

Text RandomHex(size_t digits) {
  unsigned char random[8];
  if (digits > 2 * sizeof random || !platform::SecureRandomBytes(random, sizeof random)) {
    return Text();
  }
  Text hex;
  for (size_t i = 0; i < digits; ++i) {
    const unsigned char b = random[i / 2];
    hex += "0123456789abcdef"[i % 2 == 0 ? b >> 4 : b & 15];
  }
  return hex;
}

}  // namespace

bool IsTemporaryName(const Text& name) {
  if (name.compare(0, kEarlierPrefix.size(), kEarlierPrefix) == 0) return true;
  // Exactly the form, so no file of a mod or of the user is ever taken for one.
  const size_t dash = kPrefix.size() + kRandomDigits;
  if (name.size() <= dash + 1 || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
      name[dash] != '-') {
    return false;
  }
  return std::all_of(name.begin() + kPrefix.size(), name.begin() + dash, IsHexDigit) &&
         std::all_of(name.begin() + dash + 1, name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

// Removes the files of the folder whose names the test accepts.
void RemoveFilesNamed(const Text& folder, bool (*named)(const Text& name)) {
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(folder, entries) != FileFault::None) return;
  for (const platform::FolderEntry& entry : entries) {
    if (!entry.isFolder && named(entry.name)) platform::RemoveFile(folder + "\\" + entry.name);
  }
}

// A trial file is number 0, which no staging gives its files. One that a run ended by force left
// is removed by the next check there: the mods folder itself is never cleaned otherwise.
const Text kTrialNumber = "-0";

bool IsTrialName(const Text& name) {
  return IsTemporaryName(name) && name.size() > kTrialNumber.size() &&
         name.compare(name.size() - kTrialNumber.size(), kTrialNumber.size(), kTrialNumber) == 0;
}

}  // namespace

void RemoveLeftoverTemporaries(const Text& folder) {
  RemoveFilesNamed(folder, IsTemporaryName);
}

FileFailure WritableFolderCheck(const Text& folder) {
  // The folder, or the nearest one above it that is there: the one its missing parents are made
  // in.
  Text existing = folder;
  while (!platform::Exists(existing)) {
    existing = ParentFolder(existing);
    if (existing.empty()) return {folder, FileFault::NotFound};
  }
  if (!platform::IsFolder(existing)) return {existing, FileFault::NotAFolder};
  const Text probe = existing + (existing.back() == '\\' ? "" : "\\") + kPrefix +
                     RandomHex(kRandomDigits) + kTrialNumber;
  const FileFault fault = platform::WriteNewFileFor(probe, probe, Bytes(), false, false);
  if (fault == FileFault::None) {
    platform::RemoveFile(probe);
    RemoveFilesNamed(existing, IsTrialName);
  }
  return {existing, fault};
}

FileStaging::~FileStaging() {
  if (inPlace_) {
    Finish();
  } else {
    Discard();
  }
}

Text FileStaging::NewTemporaryFor(const Text& target) {
  // One random part for the whole staging, and a number for each of its files.
  if (randomPart_.empty()) randomPart_ = RandomHex(kRandomDigits);
  if (randomPart_.empty()) return Text();
  const Text name = kPrefix + randomPart_ + "-" + std::to_string(++count_);
  // Beside the target, so putting it in place is a rename within one folder.
  const Text folder = FolderOfPath(target);
  return folder.empty() ? name : folder + "\\" + name;
}

FileFault FileStaging::MakeFolder(const Text& folder) {
  if (folder.empty()) return FileFault::NotFound;
  FileFault fault = platform::MakeOneFolder(folder);
  if (fault != FileFault::None) {
    if (platform::IsFolder(folder)) return FileFault::None;
    if (platform::Exists(folder)) return FileFault::NotAFolder;
    // The parent first; a drive or root that does not exist cannot be made.
    const Text parent = FolderOfPath(folder);
    if (parent.empty() || parent == folder || platform::IsFolder(parent)) return fault;
    fault = MakeFolder(parent);
    if (fault != FileFault::None) return fault;
    fault = platform::MakeOneFolder(folder);
    if (fault != FileFault::None) return fault;
  }
  madeFolders_.push_back(folder);
  return FileFault::None;
}

FileFault FileStaging::StageBytes(const Text& target, const Bytes& bytes, bool ownerOnly) {
  if (target.empty()) return FileFault::NotFound;
  const FileFault replaceable = platform::CanReplace(target);
  if (replaceable != FileFault::None) return replaceable;
  // The same file again is left as it is, so an unchanged generation rewrites nothing.
  if (platform::HoldsExactly(target, bytes, ownerOnly)) return FileFault::None;
  const Text temporary = NewTemporaryFor(target);
  if (temporary.empty()) return FileFault::Other;
  const FileFault written =
      platform::WriteNewFileFor(temporary, target, bytes, ownerOnly, /*flush=*/true);
  if (written != FileFault::None) return written;
  staged_.push_back({temporary, target, true, true, Text(), false, bytes.data.size()});
  return FileFault::None;
}

FileFault FileStaging::StageCopy(const Text& source, const Text& target, std::uint64_t size,
                                 bool targetMayExist) {
  if (target.empty()) return FileFault::NotFound;
  if (targetMayExist) {
    const FileFault replaceable = platform::CanReplace(target);
    if (replaceable != FileFault::None) return replaceable;
  }
  const Text temporary = NewTemporaryFor(target);
  if (temporary.empty()) return FileFault::Other;
  const FileFault copied = platform::CopyToNewFile(source, temporary);
  if (copied != FileFault::None) return copied;
  // A mod's files are many and can be copied again: no waiting for the disk on each of them.
  staged_.push_back({temporary, target, targetMayExist, false, Text(), false, size});
  return FileFault::None;
}

bool FileStaging::PutInPlace(std::vector<FileFailure>& failed,
                             std::vector<FileFailure>& notRestored,
                             const std::function<void(bool)>& waiting) {
  // Every file to be replaced is kept aside first, so a rename that fails later can be undone.
  for (Staged& file : staged_) {
    if (!file.mayExist) continue;
    const Text backup = NewTemporaryFor(file.target);
    const FileFault kept =
        backup.empty() ? FileFault::Other : platform::KeepAside(file.target, backup);
    if (kept == FileFault::NotFound) continue;  // nothing there to keep
    if (kept != FileFault::None) {
      failed.push_back({file.target, kept});
      Discard();
      return false;
    }
    file.backup = backup;
  }
  for (Staged& file : staged_) {
    const FileFault fault =
        platform::ReplaceWith(file.temporary, file.target, file.durable, file.size, waiting);
    if (fault != FileFault::None) {
      failed.push_back({file.target, fault});
      PutBack(notRestored);
      return false;
    }
    file.placed = true;
  }
  inPlace_ = true;
  return true;
}

void FileStaging::PutBack(std::vector<FileFailure>& notRestored) {
  for (auto it = staged_.rbegin(); it != staged_.rend(); ++it) {
    if (!it->placed) continue;
    // The old file back in its place, or the new one removed where there was none.
    const FileFault fault =
        it->backup.empty()
            ? platform::RemoveFile(it->target)
            : platform::ReplaceWith(it->backup, it->target, it->durable, platform::kSizeUnknown);
    if (fault != FileFault::None) {
      notRestored.push_back({it->target, fault});
      continue;
    }
    it->placed = false;
    it->backup.clear();
  }
  inPlace_ = false;
  Discard();
}

void FileStaging::Finish() {
  for (const Staged& file : staged_) {
    if (!file.backup.empty()) platform::RemoveFile(file.backup);
  }
  staged_.clear();
  madeFolders_.clear();
  inPlace_ = false;
}

bool FileStaging::Commit(std::vector<FileFailure>* failed, std::vector<FileFailure>* notRestored) {
  std::vector<FileFailure> failures, unrestored;
  const bool placed = PutInPlace(failures, unrestored);
  if (failed != nullptr) failed->insert(failed->end(), failures.begin(), failures.end());
  if (notRestored != nullptr) {
    notRestored->insert(notRestored->end(), unrestored.begin(), unrestored.end());
  }
  if (placed) Finish();
  return placed;
}

void FileStaging::Discard() {
  for (const Staged& file : staged_) {
    if (!file.placed) platform::RemoveFile(file.temporary);
    if (!file.backup.empty()) platform::RemoveFile(file.backup);
  }
  staged_.clear();
  inPlace_ = false;
  for (auto it = madeFolders_.rbegin(); it != madeFolders_.rend(); ++it) {
    platform::RemoveEmptyFolder(*it);
  }
  madeFolders_.clear();
}
