#include "cluster/settings_file.h"

#include "core/paths.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/user_paths.h"

Text SettingsFileRead(const platform::ProgramFolders& folders) {
  const bool earlier = !folders.earlierSettingsFile.empty() &&
                       !SettingsFileExists(folders.settingsFile) &&
                       SettingsFileExists(folders.earlierSettingsFile);
  return earlier ? folders.earlierSettingsFile : folders.settingsFile;
}

Text SavedSetting(const platform::ProgramFolders& folders, const Text& key) {
  return ReadSetting(SettingsFileRead(folders), kSettingsSection, key);
}

Text SavedFolder(const platform::ProgramFolders& folders, const Text& key) {
  return platform::PathFromUser(SavedSetting(folders, key));
}

bool SaveFolder(const platform::ProgramFolders& folders, const Text& key, const Text& folder) {
  const Text file = folders.settingsFile;
  const Text read = SettingsFileRead(folders);
  if (!platform::MakeProgramFolder(FolderOfPath(file))) return false;
  if (read != file) {
    // Only a file that can be written back is carried over, as it would be rewritten in place.
    if (!SettingsFileUnderstood(read) || !WriteFileBytes(file, ReadFileBytes(read))) return false;
  }
  // An earlier version saved the system's own form ("\home\a" on Linux); once the file is
  // written anyway, it holds the user's form throughout.
  for (const Text& other : {kClientRootKey, kServerRootKey}) {
    if (other == key) continue;
    const Text saved = SavedSetting(folders, other);
    const Text shown = platform::UserPath(platform::PathFromUser(saved));
    if (shown != saved) WriteSetting(file, kSettingsSection, other, shown);
  }
  return WriteSetting(file, kSettingsSection, key, platform::UserPath(folder));
}

bool SavedSettingsUnderstood(const platform::ProgramFolders& folders) {
  return SettingsFileUnderstood(SettingsFileRead(folders));
}
