#include "app/folder_settings.h"

#include "app/mod_list.h"
#include "app/program.h"
#include "cluster/settings_file.h"
#include "platform/user_paths.h"
#include "platform/window_system.h"

FolderSettingsRecord FolderSettings;

namespace {

const Text kPickerTitle = "请选择饥荒联机版游戏根目录：";

// Asks for a folder and saves it under the key, or ends the program when the picker is cancelled.
Text AskForFolder(const Text& key) {
  Text folder = BrowseForFolder(kPickerTitle, false);
  if (folder.empty()) ExitProgram(0);
  SaveFolder(OwnFolders(), key, folder);
  return folder;
}

}  // namespace

Text UnreadableSettingsMessage() {
  return "无法读取设置文件：" + platform::UserPath(SettingsFileRead(OwnFolders())) +
         "\r\n请确认它没有被其他程序占用，并用记事本把它以 UTF-8 编码另存一次；"
         "或者删除它，下次启动时程序会重新询问两个文件夹。\r\n该文件没有被改动。";
}

void OnMainWindowCreated() {
  // Asking for a folder would save the answer over a file whose other settings are unknown.
  if (!SavedSettingsUnderstood(OwnFolders())) {
    ShowMessage(UnreadableSettingsMessage(), MessageButtons::Ok, Text(), true);
    ExitProgram(0);
  }
  FolderSettings.ClientRoot = SavedFolder(OwnFolders(), kClientRootKey);
  FolderSettings.ServerRoot = SavedFolder(OwnFolders(), kServerRootKey);
  if (FolderSettings.ClientRoot.empty()) FolderSettings.ClientRoot = AskForFolder(kClientRootKey);
  if (FolderSettings.ServerRoot.empty()) {
    ShowMessage(
        "请选择《饥荒联机版专用服务器》游戏根目录，非《饥荒：联机版》目录，选错会导致程序无法使用"
        "。",
        MessageButtons::Ok, Text(), true);
    FolderSettings.ServerRoot = AskForFolder(kServerRootKey);
  }
  ScanModList(FolderSettings.ClientRoot);
}
