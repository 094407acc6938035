// A whole folder copy as the program's copies are made (a plan, staged files, put in place
// together), for the tests of the copy engine.
#pragma once

#include <vector>

#include "core/text.h"
#include "platform/file_fault.h"

// Copies the folder with everything in it to the destination (its missing parents made), each file
// through a temporary beside it, all put in place once every one is there; files only the
// destination has stay, and unchanged files are left alone. Links are followed; a link back to a
// folder being copied is passed over. Copying a folder onto itself is done at once; a destination
// inside its source is refused. True when the whole tree was copied; otherwise no file of the
// destination was replaced, and failed (when given) names what failed and why.
bool CopyFolder(const Text& source, const Text& destination,
                std::vector<FileFailure>* failed = nullptr);
