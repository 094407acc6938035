// Writes a zip archive with libzip: the world's backups. The members' bytes are read from their
// files while the archive is written, so an archive larger than memory is written all the same.
#pragma once

#include <string>
#include <vector>

#include "core/text.h"
#include "platform/file_fault.h"

struct ZipWriteMember {
  std::string name;  // as the archive spells it: UTF-8, "/" between names, a folder ending in "/"
  Text file;         // the file whose bytes it holds; empty for a folder
};

// Writes a new archive at the path holding the members in order, each file deflated at a fast
// level. libzip writes it to a temporary file beside the path and renames that only once it is
// complete, so the path holds the whole archive or nothing; a partial file is removed. The fault is
// None when written, otherwise why not (DiskFull when the disk filled, ...), with the file it
// failed on.
FileFailure WriteZip(const Text& path, const std::vector<ZipWriteMember>& members);
