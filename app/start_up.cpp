#include "app/start_up.h"

#include "app/remembered_form.h"
#include "cluster/generate_messages.h"
#include "cluster/program_settings.h"
#include "platform/staging.h"
#include "platform/user_paths.h"
#include "ui/dialogs.h"

namespace {

const Text kPickerTitle = "请选择饥荒联机版游戏根目录：";

// Asks for a folder and saves it under the key; empty when the picker is cancelled.
Text AskForFolder(const platform::ProgramFolders& programFolders, const Text& key) {
  Text folder = BrowseForFolder(kPickerTitle);
  if (!folder.empty()) SaveFolder(programFolders, key, folder);
  return folder;
}

}  // namespace

Text RunFolderNotWritableMessage(const FileFailure& failure) {
  return "程序所在的文件夹不能写入：" + platform::UserPath(failure.path) + "\r\n原因：" +
         FaultText(failure.fault) +
         "\r\n程序要在这里保存设置和生成的存档。请把程序复制到一个可以写入的文件夹（不要放在 "
         "Program Files 里，也不要直接在压缩包里运行），再从那里启动。";
}

StartUp StartUpProgram(ProgramState& state) {
  const platform::ProgramFolders& own = state.programFolders;
  GameRoots& folders = state.folders;
  // Run from Program Files or from a zip file, the program could save no folder and write no
  // cluster: the user learns why before being asked for anything.
  const FileFailure runFolder = WritableFolderCheck(own.runFolder);
  if (runFolder.fault != FileFault::None) {
    ShowMessage(RunFolderNotWritableMessage(runFolder), MessageButtons::Ok, Text(), true);
    return StartUp::End;
  }
  // Asking for a folder would save the answer over a file whose other settings are unknown.
  if (!SavedSettingsUnderstood(own)) {
    ShowMessage(UnreadableSettingsMessage(own), MessageButtons::Ok, Text(), true);
    return StartUp::End;
  }
  folders.clientRoot = SavedFolder(own, kClientRootKey);
  folders.serverRoot = SavedFolder(own, kServerRootKey);
  if (folders.clientRoot.empty()) folders.clientRoot = AskForFolder(own, kClientRootKey);
  if (folders.clientRoot.empty()) return StartUp::End;
  if (folders.serverRoot.empty()) {
    ShowMessage(
        "请选择《饥荒联机版专用服务器》游戏根目录，非《饥荒：联机版》目录，选错会导致程序无法使用"
        "。",
        MessageButtons::Ok, Text(), true);
    folders.serverRoot = AskForFolder(own, kServerRootKey);
  }
  if (folders.serverRoot.empty()) return StartUp::End;
  ShowRememberedCluster(state);
  return StartUp::GoOn;
}
