// Files written together: each goes first to a temporary file beside its target, and only when
// every one is complete are they put in place of their targets, each in one step. A file is then
// always either the old one or the new one, never a part; and when one of them cannot be put in
// place, those already in place are put back, so the targets are as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/text.h"
#include "platform/file_fault.h"

// Whether a name is one of the program's own temporary files, which are never copied and which a
// later run removes from the folders it writes.
bool IsTemporaryName(const Text& name);
// Removes the program's temporary files that an ended run left in the folder.
void RemoveLeftoverTemporaries(const Text& folder);
// Whether files can be written in the folder, made with its missing parents where it is not yet:
// a file is written and removed in it, or in the nearest folder above it that is there. The fault
// is None when they can; otherwise it names the folder it was found in, or the file that stands
// where a folder must be. A trial file an ended run left there is removed.
FileFailure WritableFolderCheck(const Text& folder);

// The staged files of one write; what is not put in place is removed when it ends.
class FileStaging {
 public:
  FileStaging() = default;
  ~FileStaging();
  FileStaging(const FileStaging&) = delete;
  FileStaging& operator=(const FileStaging&) = delete;
  FileStaging(FileStaging&&) = default;

  // Makes the folder, with its missing parents, for files to be staged in. The folders it made
  // are removed again (when empty) if the staging is discarded or put back.
  FileFault MakeFolder(const Text& folder);
  // Writes the bytes to a temporary file beside the target, on the disk, unless the target holds
  // them already; a fault when the target cannot be replaced or the file cannot be written
  // (nothing of it is left). Such a file is put in place on the disk too.
  FileFault StageBytes(const Text& target, const Bytes& bytes, bool ownerOnly = false);
  // Copies the source's bytes, permissions and time to a temporary file beside the target. Unless
  // targetMayExist, the caller has just seen that nothing is there, and that is not looked at
  // again. The size the caller saw the source have tells how long putting it in place waits for
  // a scanner that holds it.
  FileFault StageCopy(const Text& source, const Text& target, std::uint64_t size,
                      bool targetMayExist = true);

  // Puts every staged file in place of its target, in staging order, keeping each replaced file
  // aside until Finish. When one cannot be put in place it is appended to failed, the files
  // already in place are put back as they were (each that cannot be is appended to notRestored),
  // and the result is false. A new file that another program (a virus scanner) holds is waited
  // for the longer, the larger it is; waiting hears when such a wait has grown noticeable and
  // when it ends.
  bool PutInPlace(std::vector<FileFailure>& failed, std::vector<FileFailure>& notRestored,
                  const std::function<void(bool waiting)>& waiting = nullptr);
  // Puts back what a successful PutInPlace replaced or added, as PutInPlace does on a failure.
  void PutBack(std::vector<FileFailure>& notRestored);
  // Lets go of the replaced files kept aside: what was put in place stays.
  void Finish();
  // PutInPlace, then Finish.
  bool Commit(std::vector<FileFailure>* failed = nullptr,
              std::vector<FileFailure>* notRestored = nullptr);
  // Removes every staged file that is not put in place, and the folders made for them.
  void Discard();

  bool Empty() const { return staged_.empty(); }

 private:
  struct Staged {
    Text temporary;
    Text target;
    bool mayExist = true;
    bool durable = false;
    Text backup;  // the replaced file, kept aside while the staging may be put back
    bool placed = false;
    std::uint64_t size = 0;
  };

  Text NewTemporaryFor(const Text& target);

  std::vector<Staged> staged_;
  std::vector<Text> madeFolders_;  // in the order they were made
  Text randomPart_;                // of this staging's temporary names
  int count_ = 0;
  bool inPlace_ = false;
};
