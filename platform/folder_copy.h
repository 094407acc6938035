// Folder copies as staged writes: a quick pass plans which files of a tree are new or changed, and
// the copy stages those to temporaries beside their destinations, to be put in place together.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/text.h"
#include "platform/file_fault.h"
#include "platform/staging.h"

enum class FolderRelation {
  Apart,   // neither lies in the other
  Same,    // the same folder, links followed
  Inside,  // the first lies inside the second
};

// How a destination folder (which may not exist yet) stands to a source folder, links followed.
FolderRelation RelationOf(const Text& destination, const Text& source);

struct PlannedFile {
  Text source;
  Text destination;
  std::uint64_t size = 0;
  bool replaces = false;  // the destination held a file of that name when the plan was made
};

// What a copy of a tree has to do.
struct CopyPlan {
  std::vector<Text> folders;        // destination folders to make, each after its parent
  std::vector<PlannedFile> files;   // new files, and files whose size or time differ
  std::vector<Text> leftovers;      // the program's temporaries an ended run left there
  std::vector<FileFailure> failed;  // destinations that cannot be copied, and why
  std::uint64_t bytes = 0;          // of the planned files
};

// Whether two modification times, in the listing's units, are the same time as file systems that
// keep times to the granularity (the coarser of both sides') store it: FAT rounds a copied file's
// time to 2 s, exFAT to 10 ms, either way.
bool SameModifiedTime(std::int64_t a, std::int64_t b, std::int64_t granularity);

// Walks the source and the destination without writing: a file is planned unless the destination
// already holds it with the same size and time (the same as its file system keeps times, so a
// FAT32 or exFAT drive holds an unchanged file too); files only the destination has stay. Names are
// matched as the file system matches them (in any case on Windows). Links are followed; a link
// back to a folder being walked is passed over. The program's own temporary files are never
// planned. A file whose destination is longer than the game can open is a failure of the plan.
CopyPlan PlanFolderCopy(const Text& source, const Text& destination);

// Called before a file is staged; false stops the copy there.
using BeforeCopyFile = std::function<bool(const PlannedFile& file)>;

// Makes the plan's folders (removed again if the staging is discarded), removes the leftovers,
// and stages each planned file, up to the first failure, which is appended to failed (after the
// plan's own failures). False when anything failed or beforeFile stopped the copy.
bool StageCopyPlan(const CopyPlan& plan, FileStaging& staging, std::vector<FileFailure>& failed,
                   const BeforeCopyFile& beforeFile = nullptr);
