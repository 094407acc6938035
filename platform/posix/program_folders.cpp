// Linux: the program's files live where the desktop keeps a user's program files, so an
// installed program, whose executable's folder it cannot write, works: the settings in
// $XDG_CONFIG_HOME/tamberlode, the run folder in $XDG_DATA_HOME/tamberlode. A variable that is
// unset, empty or relative means its folder under the home folder; without a home folder either,
// the executable's folder stands in, as it did for earlier versions.
// Services: ProgramFoldersBeside, SystemTemporaryFolder.
#include "platform/program_folders.h"

#include "platform/posix/home_folder.h"

namespace platform {

namespace {

// The program's folder in the base folder the variable names, or in the one under the home
// folder; empty when there is neither.
Text OwnFolderIn(const char* variable, const Text& underHome) {
  Text base = FolderFromEnvironment(variable);
  if (base.empty()) {
    const Text home = HomeFolder();
    if (home.empty()) return Text();
    base = SubfolderOf(home, underHome);
  }
  return SubfolderOf(base, "tamberlode");
}

}  // namespace

Text SystemTemporaryFolder() {
  const Text given = FolderFromEnvironment("TMPDIR");
  return given.empty() ? Text("\\tmp") : given;
}

ProgramFolders ProgramFoldersBeside(const Text& executableFolder) {
  const Text earlier = executableFolder + "\\tamberlode.ini";
  const Text config = OwnFolderIn("XDG_CONFIG_HOME", ".config");
  const Text data = OwnFolderIn("XDG_DATA_HOME", ".local\\share");
  ProgramFolders folders{earlier, Text(), executableFolder};
  if (!config.empty()) {
    folders.settingsFile = config + "\\tamberlode.ini";
    folders.earlierSettingsFile = earlier;
  }
  if (!data.empty()) folders.runFolder = data;
  return folders;
}

}  // namespace platform
