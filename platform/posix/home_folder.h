// Linux: the folders named by the environment that the program's files hang from.
#pragma once

#include "core/text.h"

namespace platform {

// The folder an environment variable names: its value when that is an absolute path, without
// trailing separators ("/" stays the root); empty for a variable that is unset, empty or relative.
Text FolderFromEnvironment(const char* variable);
// The user's home folder ($HOME) when it is an absolute path to an existing folder; empty
// otherwise.
Text HomeFolder();
// The folder followed by "\" and the name, the root without a doubled separator.
Text SubfolderOf(const Text& folder, const Text& name);

}  // namespace platform
