// Files written together: each goes first to a temporary file beside its target, and only when
// every one is complete are they put in place of their targets, each in one step. A file is then
// always either the old one or the new one, never a part.
#pragma once

#include <utility>
#include <vector>

#include "core/text.h"

// Whether a name is one of the program's own temporary files, which are never copied and which a
// later run removes from the folders it writes.
bool IsTemporaryName(const Text& name);
// Removes the program's temporary files that an ended run left in the folder.
void RemoveLeftoverTemporaries(const Text& folder);

// The staged files of one write; what is not committed is removed when it ends.
class FileStaging {
 public:
  FileStaging() = default;
  ~FileStaging();
  FileStaging(const FileStaging&) = delete;
  FileStaging& operator=(const FileStaging&) = delete;

  // Makes the folder, with its missing parents, for files to be staged in. The folders it made
  // are removed again (when empty) if the staging is discarded.
  bool MakeFolder(const Text& folder);
  // Writes the bytes to a temporary file beside the target, on the disk, unless the target holds
  // them already; false when the target cannot be replaced or the file cannot be written (nothing
  // of it is left).
  bool StageBytes(const Text& target, const Bytes& bytes, bool ownerOnly = false);
  // Copies the source's bytes, permissions and time to a temporary file beside the target. Unless
  // targetMayExist, the caller has just seen that nothing is there, and that is not looked at
  // again.
  bool StageCopy(const Text& source, const Text& target, bool targetMayExist = true);
  // Puts every staged file in place of its target, in staging order; false, with the targets that
  // were not replaced appended to failed, when some could not be.
  bool Commit(std::vector<Text>* failed = nullptr);
  // Removes every staged file that is not committed, and the folders made for them.
  void Discard();

  bool Empty() const { return staged_.empty(); }

 private:
  Text NewTemporaryFor(const Text& target);

  std::vector<std::pair<Text, Text>> staged_;  // temporary, target
  std::vector<Text> madeFolders_;              // in the order they were made
  Text randomPart_;                            // of this staging's temporary names
  int count_ = 0;
};
