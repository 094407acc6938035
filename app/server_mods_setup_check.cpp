#include "app/server_mods_setup_check.h"

#include "app/main_window_layout.h"
#include "cluster/generate_messages.h"
#include "cluster/program_settings.h"
#include "platform/game_folders.h"
#include "platform/user_paths.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

void ShowServerModsSetupCheck(const ProgramState& state) {
  const bool steam = platform::EditionOf(state.folders.clientRoot) == platform::GameEdition::Steam;
  SetChecked(kServerModsSetupCheck, steam && ServerModsSetupSaved(state.programFolders) ? 1 : 0);
  SetControlEnabled(kServerModsSetupCheck, steam);
}

void OnServerModsSetupClicked(const ProgramState& state) {
  const FileFailure saved = SaveServerModsSetup(state.programFolders, ServerModsSetupChecked());
  if (saved.fault == FileFault::None) return;
  ShowMessage("无法把这个选择保存到设置文件：" + platform::UserPath(saved.path) + "\r\n原因：" +
              FaultText(saved.fault) +
              "\r\n这次运行会按这个选择生成，下次启动时会恢复原来的选择。");
}

bool ServerModsSetupChecked() {
  return GetChecked(kServerModsSetupCheck) == 1;
}
