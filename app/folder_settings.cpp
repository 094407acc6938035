#include "app/folder_settings.h"

#include "app/program.h"
#include "core/files.h"
#include "mods/file_search.h"
#include "mods/mod_reader.h"
#include "platform/window_system.h"

FolderSettingsRecord FolderSettings;

namespace {

const Text kPickerTitle = "请选择饥荒联机版游戏根目录：";

// Asks for a folder and saves it under the key, or ends the program when the picker is cancelled.
Text AskForFolder(const Text& settingsPath, const Text& key) {
  Text folder = BrowseForFolder(kPickerTitle, false);
  if (folder.empty()) ExitProgram(0);
  WriteSetting(settingsPath, "1", key, folder);
  return folder;
}

}  // namespace

Text SettingsFilePath() {
  return RunDirectory() + "\\tamberlode.ini";
}

void OnMainWindowCreated() {
  const Text settingsPath = SettingsFilePath();
  FolderSettings.ClientRoot = ReadSetting(settingsPath, "1", "1");
  FolderSettings.ServerRoot = ReadSetting(settingsPath, "1", "2");
  if (FolderSettings.ClientRoot.empty()) {
    FolderSettings.ClientRoot = AskForFolder(settingsPath, "1");
  }
  if (FolderSettings.ServerRoot.empty()) {
    ShowMessage(
        "请选择《饥荒联机版专用服务器》游戏根目录，非《饥荒：联机版》目录，选错会导致程序无法使用"
        "。",
        0, Text(), true);
    FolderSettings.ServerRoot = AskForFolder(settingsPath, "2");
  }
  ScanModList();
}

void ScanModList() {
  FindFiles(FolderSettings.ClientRoot + "\\mods", "*.lua", true, ReadModInfo);
}
