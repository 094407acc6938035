// Windows: the program is portable, everything of its own lies beside the executable.
// Services: ProgramFoldersBeside.
#include "platform/program_folders.h"

namespace platform {

ProgramFolders ProgramFoldersBeside(const Text& executableFolder) {
  return {executableFolder + "\\tamberlode.ini", Text(), executableFolder};
}

}  // namespace platform
