#include "app/generate_button.h"

#include "app/folder_settings.h"
#include "app/game_mode.h"
#include "app/main_window_layout.h"
#include "app/mod_list.h"
#include "app/program.h"
#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "cluster/settings_file.h"
#include "platform/window_system.h"

Text LastModOverrides;

ClusterSettings ReadForm() {
  ClusterSettings settings;
  settings.ClusterToken = GetControlText(kTokenEdit);
  settings.ModKeys = CollectModKeys();
  settings.ClusterName = GetControlText(kNameEdit);
  settings.ClusterDescription = GetControlText(kDescriptionEdit);
  settings.ClusterPassword = GetControlText(kPasswordEdit);
  settings.MaxPlayers =
      TextToInt(GetComboItemText(kPlayersCombo, GetComboSelection(kPlayersCombo)));
  settings.Pvp = GetChecked(kPvpCheck) == 1;
  settings.ConsoleEnabled = GetChecked(kConsoleCheck) == 1;
  settings.GameMode = GameMode;
  return settings;
}

void GenerateCluster() {
  GenerateRequest request;
  request.settings = ReadForm();
  request.clientRoot = FolderSettings.ClientRoot;
  request.serverRoot = FolderSettings.ServerRoot;
  request.runFolder = RunDirectory();
  request.clusterKey = SavedSetting(RunDirectory(), kClusterKeyKey);
  request.documentsCluster = DocumentsClusterFolder();

  const GenerateReport report = Generate(request);
  LastModOverrides = report.modOverrides;
  for (const Text& message : GenerateMessages(report)) ShowMessage(message);
}
