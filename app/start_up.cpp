#include "app/start_up.h"

#include "app/remembered_form.h"
#include "cluster/generate_messages.h"
#include "cluster/program_settings.h"
#include "core/paths.h"
#include "platform/files.h"
#include "platform/staging.h"
#include "platform/user_paths.h"
#include "ui/dialogs.h"

namespace {

const Text kPickerTitle = "请选择饥荒联机版游戏根目录：";

// Asks for a folder, starting where one is likely, and saves it under the key; empty when the
// picker is cancelled. A folder that cannot be saved is used for this run, and the user is told.
Text AskForFolder(const platform::ProgramFolders& programFolders, const Text& key,
                  const Text& startFolder) {
  Text folder = BrowseForFolder(kPickerTitle, startFolder);
  if (folder.empty()) return folder;
  const FileFailure saved = SaveFolder(programFolders, key, folder);
  if (saved.fault != FileFault::None) {
    ShowMessage(FolderNotSavedMessage(saved), MessageButtons::Ok, Text(), true);
  }
  return folder;
}

// A saved root, settled once as the shell takes it (against the run folder, which is current);
// every path below it keeps the names as they are listed.
Text SettledFolder(const platform::ProgramFolders& own, const Text& key) {
  const Text saved = SavedFolder(own, key);
  return saved.empty() ? saved : platform::AbsoluteFolder(saved);
}

// The root of the drive the folder lies on ("D:\" on Windows, "/" on Linux).
Text DriveOf(const Text& folder) {
  Text drive = folder;
  for (Text up = ParentFolder(drive); !up.empty() && up != drive; up = ParentFolder(up)) drive = up;
  return WithTrailingSeparator(drive);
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
  // Started from inside an archive, the program runs from a temporary folder that the archiver
  // removes when it closes, and the settings and the cluster go with it.
  if (platform::InTemporaryFolder(own.runFolder)) {
    ShowMessage(TemporaryRunFolderMessage(own.runFolder), MessageButtons::Ok, Text(), true);
    return StartUp::End;
  }
  // Run from Program Files or from a zip file, the program could save no folder and write no
  // cluster: the user learns why before being asked for anything.
  const FileFailure runFolder = WritableFolderCheck(own.runFolder);
  if (runFolder.fault != FileFault::None) {
    ShowMessage(RunFolderNotWritableMessage(runFolder), MessageButtons::Ok, Text(), true);
    return StartUp::End;
  }
  // Asking for a folder would save the answer over a file whose other settings are unknown.
  FileFault settingsFault;
  if (!SavedSettingsUnderstood(own, &settingsFault)) {
    ShowMessage(UnreadableSettingsMessage(own, settingsFault), MessageButtons::Ok, Text(), true);
    return StartUp::End;
  }
  folders.clientRoot = SettledFolder(own, kClientRootKey);
  folders.serverRoot = SettledFolder(own, kServerRootKey);
  if (folders.clientRoot.empty()) folders.clientRoot = AskForFolder(own, kClientRootKey, Text());
  if (folders.clientRoot.empty()) return StartUp::End;
  if (folders.serverRoot.empty()) {
    ShowMessage(
        "请选择《饥荒联机版专用服务器》游戏根目录，非《饥荒：联机版》目录，选错会导致程序无法使用"
        "。",
        MessageButtons::Ok, Text(), true);
    // The server is usually installed on the game's drive.
    folders.serverRoot = AskForFolder(own, kServerRootKey, DriveOf(folders.clientRoot));
  }
  if (folders.serverRoot.empty()) return StartUp::End;
  ShowRememberedCluster(state);
  return StartUp::GoOn;
}
