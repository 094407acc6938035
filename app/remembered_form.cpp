#include "app/remembered_form.h"

#include "app/game_mode.h"
#include "app/main_window_layout.h"
#include "app/mod_list.h"
#include "cluster/cluster_texts.h"
#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "cluster/generate_request.h"
#include "cluster/remembered_cluster.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

void ShowForm(ProgramState& state, const ClusterForm& form) {
  SetControlText(kTokenEdit, form.clusterToken);
  SetControlText(kNameEdit, form.clusterName);
  SetControlText(kDescriptionEdit, form.clusterDescription);
  SetControlText(kPasswordEdit, form.clusterPassword);
  const std::vector<Text>& players = PlayerCountItems();
  for (size_t i = 0; i < players.size(); ++i) {
    if (TextToInt(players[i]) == form.maxPlayers)
      SetComboSelection(kPlayersCombo, static_cast<int>(i));
  }
  SetChecked(kPvpCheck, form.pvp ? 1 : 0);
  SetChecked(kConsoleCheck, form.consoleEnabled ? 1 : 0);
  ShowGameMode(state, form.gameMode);
}

void ShowRememberedCluster(ProgramState& state) {
  const RememberedCluster remembered =
      RememberOwnCluster(state.programFolders, state.folders.clientRoot, state.reader);
  if (remembered.unreadable) {
    ShowMessage(UnreadableFileMessage(*remembered.unreadable) +
                    "表单没有填入这个存档的设置；在修复或删除该文件之前，生成存档会被拒绝。",
                MessageButtons::Ok, Text(), true);
    return;
  }
  if (remembered.folder.empty()) return;
  // The ticks follow once the mods are read.
  state.rememberedOverrides = remembered.modOverrides;
  state.rememberedMasterWorld = remembered.masterWorld;
  state.rememberedCavesWorld = remembered.cavesWorld;
  ShowForm(state, remembered.form);
}
