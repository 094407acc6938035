#include "cluster/program_settings.h"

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
    Bytes earlier;
    if (!SettingsFileUnderstood(read) || ReadFileIfThere(read, earlier) == FileRead::Unreadable ||
        !WriteFileBytes(file, earlier)) {
      return false;
    }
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

Text UnreadableSettingsMessage(const platform::ProgramFolders& folders) {
  return "无法读取设置文件：" + platform::UserPath(SettingsFileRead(folders)) +
         "\r\n请确认它没有被其他程序占用，并用记事本把它以 UTF-8 编码另存一次；"
         "或者删除它，下次启动时程序会重新询问两个文件夹。\r\n该文件没有被改动。";
}

Text SettingsFileError(const platform::ProgramFolders& folders) {
  if (SavedSettingsUnderstood(folders)) return Text();
  return platform::UserPath(SettingsFileRead(folders)) +
         " cannot be read: it cannot be opened, or holds no text this program reads (ANSI, UTF-8, "
         "or UTF-16 with a byte-order mark); save it again as UTF-8 in a text editor, or delete "
         "it. It was left as it is";
}
