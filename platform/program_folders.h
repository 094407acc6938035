// Where the program keeps its own files: the settings file tamberlode.ini, and the run folder,
// which receives the cluster MyDediServer and the lock of a generation and is the current folder
// of a run. The window and tamberlode-cli take them from here alike.
// Windows: both beside the executable, a portable program.
// Linux: $XDG_CONFIG_HOME/tamberlode/tamberlode.ini and $XDG_DATA_HOME/tamberlode (by default
// ~/.config/tamberlode and ~/.local/share/tamberlode), so an installed program can save; without
// a home folder, beside the executable.
#pragma once

#include "core/text.h"

namespace platform {

struct ProgramFolders {
  Text settingsFile;
  // Where an earlier version kept the settings file (beside the executable), read while
  // settingsFile does not exist; empty where that is settingsFile itself.
  Text earlierSettingsFile;
  Text runFolder;
};

// The folders of the program whose executable lies in the folder. Only named: they are made when
// something is written into them.
ProgramFolders ProgramFoldersBeside(const Text& executableFolder);
// The same for the running executable.
ProgramFolders OwnProgramFolders();
// Makes one of the program's folders with its missing parents, each new one readable by its
// owner only (as the desktop's own base folders are); whether the folder is there.
bool MakeProgramFolder(const Text& folder);
// The system's folder for temporary files: Windows' %TEMP% (as GetTempPath names it), Linux's
// $TMPDIR or /tmp.
Text SystemTemporaryFolder();
// Whether the folder is the system's folder for temporary files or lies inside it, where archivers
// unpack a program started from an archive (Explorer, WinRAR, 7-Zip, Bandizip, 360压缩, file
// roller) and which they clean up. Compared by identity, links followed, as one folder may be
// written in several ways (%TEMP% is often in the 8.3 form). A temporary folder that is a drive
// root or / counts as none.
bool InTemporaryFolder(const Text& folder);

}  // namespace platform
