// Windows: the program is portable, everything of its own lies beside the executable.
// Services: ProgramFoldersBeside, SystemTemporaryFolder.
#include <windows.h>
// windows.h first.
#include "platform/program_folders.h"
#include "platform/win32/wide.h"

namespace platform {

ProgramFolders ProgramFoldersBeside(const Text& executableFolder) {
  return {executableFolder + "\\tamberlode.ini", Text(), executableFolder};
}

Text SystemTemporaryFolder() {
  // TMP, TEMP or USERPROFILE as the system picks them, often in the 8.3 form.
  wchar_t buffer[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  if (length == 0 || length > MAX_PATH) return Text();
  while (length > 3 && buffer[length - 1] == L'\\') --length;
  return FromWide(buffer, length);
}

}  // namespace platform
