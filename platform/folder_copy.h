// Folder copies as staged writes: the changed files of a tree go to temporaries beside their
// destinations, and are put in place together when the whole copy is staged.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/text.h"
#include "platform/staging.h"

enum class FolderRelation {
  Apart,   // neither lies in the other
  Same,    // the same folder, links followed
  Inside,  // the first lies inside the second
};

// How a destination folder (which may not exist yet) stands to a source folder, links followed.
FolderRelation RelationOf(const Text& destination, const Text& source);

// Called before a file is staged, with its destination and size; false stops the copy there.
using BeforeCopyFile = std::function<bool(const Text& destination, std::uint64_t size)>;

// Stages the copy of the source folder's tree into the destination folder. Missing folders of the
// destination (its parents included) are made at once. A file goes to a temporary beside its
// destination unless the destination already holds it with the same size and time; files only the
// destination has stay; the program's own temporary files are neither copied nor left in the
// destination's folders. Links are followed; a link back to a folder being copied is passed over.
// Each destination that cannot be made or staged is appended to failed; false when anything
// failed or beforeFile stopped the copy.
bool StageFolderCopy(const Text& source, const Text& destination, FileStaging& staging,
                     std::vector<Text>& failed, const BeforeCopyFile& beforeFile = nullptr);
