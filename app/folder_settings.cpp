#include "app/folder_settings.h"

#include "app/mod_list.h"
#include "app/program.h"
#include "cluster/settings_file.h"
#include "platform/window_system.h"

FolderSettingsRecord FolderSettings;

namespace {

const Text kPickerTitle = "请选择饥荒联机版游戏根目录：";

// Asks for a folder and saves it under the key, or ends the program when the picker is cancelled.
Text AskForFolder(const Text& key) {
  Text folder = BrowseForFolder(kPickerTitle, false);
  if (folder.empty()) ExitProgram(0);
  SaveFolder(RunDirectory(), key, folder);
  return folder;
}

}  // namespace

void OnMainWindowCreated() {
  FolderSettings.ClientRoot = SavedFolder(RunDirectory(), kClientRootKey);
  FolderSettings.ServerRoot = SavedFolder(RunDirectory(), kServerRootKey);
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
