#include "cluster/program_settings.h"

#include "cluster/generate_messages.h"
#include "core/paths.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/staging.h"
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

namespace {

// The program's own settings file made ready for a save: its folder made, and the first save there
// starting from the earlier version's file, whose lines all carry over. None as the fault when
// ready.
FileFailure OwnSettingsFileReady(const platform::ProgramFolders& folders) {
  const Text file = folders.settingsFile;
  const Text read = SettingsFileRead(folders);
  if (!platform::MakeProgramFolder(FolderOfPath(file))) {
    return {FolderOfPath(file), WritableFolderCheck(FolderOfPath(file)).fault};
  }
  FileFault fault;
  if (read != file) {
    // Only a file that can be written back is carried over, as it would be rewritten in place.
    Bytes earlier;
    if (!SettingsFileUnderstood(read, &fault)) {
      return {read, fault == FileFault::None ? FileFault::Other : fault};
    }
    if (ReadFileIfThere(read, earlier, &fault) == FileRead::Unreadable) return {read, fault};
    if (!WriteFileBytes(file, earlier, false, &fault)) return {file, fault};
  }
  return {file, FileFault::None};
}

FileFailure SaveSettingValue(const Text& file, const Text& key, const Text& value) {
  FileFault fault;
  if (WriteSetting(file, kSettingsSection, key, value, &fault)) return {file, FileFault::None};
  return {file, fault == FileFault::None ? FileFault::Other : fault};
}

}  // namespace

FileFailure SaveFolder(const platform::ProgramFolders& folders, const Text& key,
                       const Text& folder) {
  const FileFailure ready = OwnSettingsFileReady(folders);
  if (ready.fault != FileFault::None) return ready;
  const Text file = folders.settingsFile;
  // An earlier version saved the system's own form ("\home\a" on Linux); once the file is
  // written anyway, it holds the user's form throughout.
  for (const Text& other : {kClientRootKey, kServerRootKey}) {
    if (other == key) continue;
    const Text saved = SavedSetting(folders, other);
    const Text shown = platform::UserPath(platform::PathFromUser(saved));
    if (shown != saved) WriteSetting(file, kSettingsSection, other, shown);
  }
  return SaveSettingValue(file, key, platform::UserPath(folder));
}

bool ServerModsSetupSaved(const platform::ProgramFolders& folders) {
  return SavedSetting(folders, kServerModsSetupKey) != "0";
}

FileFailure SaveServerModsSetup(const platform::ProgramFolders& folders, bool on) {
  const FileFailure ready = OwnSettingsFileReady(folders);
  if (ready.fault != FileFault::None) return ready;
  return SaveSettingValue(folders.settingsFile, kServerModsSetupKey, on ? "1" : "0");
}

Text TemporaryRunFolderMessage(const Text& runFolder) {
  return "程序正在临时文件夹中运行：" + platform::UserPath(runFolder) +
         "\r\n这通常是因为直接在压缩包里双击运行了程序。压缩软件关闭后会删除这个文件夹，程序保存"
         "的设置和生成的存档也会一起丢失。\r\n请先把压缩包里的文件解压到一个单独的文件夹，再从那里"
         "启动程序。";
}

Text FolderNotSavedMessage(const FileFailure& failure) {
  return "无法把选择的文件夹保存到设置文件：" + platform::UserPath(failure.path) + "\r\n原因：" +
         FaultText(failure.fault) + "\r\n这次运行会使用这个文件夹，但下次启动时程序会再次询问。";
}

bool SavedSettingsUnderstood(const platform::ProgramFolders& folders, FileFault* readFault) {
  return SettingsFileUnderstood(SettingsFileRead(folders), readFault);
}

Text UnreadableSettingsMessage(const platform::ProgramFolders& folders, FileFault readFault) {
  const Text file = platform::UserPath(SettingsFileRead(folders));
  if (readFault == FileFault::InUse) {
    return "设置文件正被其他程序占用：" + file +
           "\r\n请关闭正在使用它的程序（例如正在同步它的网盘、正在扫描它的杀毒软件或打开了它的"
           "编辑器）后再启动本程序。\r\n该文件没有被改动。";
  }
  if (readFault != FileFault::None) {
    return "无法读取设置文件：" + file + "\r\n原因：" + FaultText(readFault) +
           "\r\n该文件没有被改动。";
  }
  return "无法读取设置文件：" + file +
         "\r\n它不是本程序能读的文本。请用记事本把它以 UTF-8 编码另存一次；"
         "或者删除它，下次启动时程序会重新询问两个文件夹。\r\n该文件没有被改动。";
}

Text SettingsFileError(const platform::ProgramFolders& folders) {
  FileFault readFault;
  if (SavedSettingsUnderstood(folders, &readFault)) return Text();
  const Text file = platform::UserPath(SettingsFileRead(folders));
  if (readFault == FileFault::InUse) {
    return file +
           " is held by another program (a sync client, a virus scanner, an editor): close it "
           "and try again. It was left as it is";
  }
  if (readFault != FileFault::None) {
    return file + " cannot be opened (system error " + std::to_string(readFault.SystemError()) +
           "). It was left as it is";
  }
  return file +
         " cannot be read: it holds no text this program reads (ANSI, UTF-8, or UTF-16 with a "
         "byte-order mark); save it again as UTF-8 in a text editor, or delete it. It was left as "
         "it is";
}
