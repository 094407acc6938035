#include "cluster/generate.h"

#include "app/folder_settings.h"
#include "app/game_mode.h"
#include "app/main_window_layout.h"
#include "cluster/cluster_key.h"
#include "cluster/cluster_writer.h"
#include "core/files.h"
#include "mods/mod_reader.h"
#include "platform/window_system.h"

namespace {

const Text kDocumentsClusterSuffix = "Klei\\DoNotStarveTogetherRail\\MyDediServer";
const Text kCompletionText = "创建存档完成，路径：";

ClusterSettings ReadForm(const TextArray& modKeys) {
  ClusterSettings settings;
  settings.ClusterToken = GetControlText(kTokenEdit);
  settings.ModKeys = modKeys;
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

Text FailureReport(const TextArray& failedPaths) {
  Text report = "生成存档失败，以下项目未完成：";
  for (int i = 1; i <= failedPaths.Count(); ++i) report += "\r\n" + failedPaths.Item(i);
  return report;
}

}  // namespace

void CopyCheckedMods(TextArray& failedPaths) {
  const int rows = GetListItemCount(kModList);
  for (int row = 0; row < rows; ++row) {
    if (!GetListItemChecked(kModList, row)) continue;
    const Text modinfoPath = GetListItemText(kModList, row, 2);
    const Text name = ModFolderName(modinfoPath);
    if (name.empty()) {
      failedPaths.Append(modinfoPath);
      continue;
    }
    const Text destination = FolderSettings.ServerRoot + "\\mods\\" + name;
    if (!CopyFolder(FolderSettings.ClientRoot + "\\mods\\" + name, destination)) {
      failedPaths.Append(destination);
    }
  }
}

TextArray CollectModKeys() {
  TextArray keys;
  const int rows = GetListItemCount(kModList);
  for (int row = 0; row < rows; ++row) {
    if (!GetListItemChecked(kModList, row)) continue;
    // The key names the folder that was copied, so what is enabled is what the server has.
    keys.Append(ModFolderName(GetListItemText(kModList, row, 2)));
  }
  return keys;
}

void GenerateCluster() {
  GenerateClusterWith(GenerateOptions());
}

bool GenerateClusterWith(const GenerateOptions& options) {
  TextArray failedPaths;
  CopyCheckedMods(failedPaths);
  const ClusterSettings settings = ReadForm(CollectModKeys());
  WriteClusterFolder(settings, ReadClusterKey(), &failedPaths);
  if (failedPaths.Count() > 0) {
    // A broken cluster must not replace a good copy in the documents folder.
    ShowMessage(FailureReport(failedPaths), 0);
    return false;
  }
  const Text localCluster = RunDirectory() + "\\MyDediServer";
  if (!options.copyToDocuments) {
    ShowMessage(kCompletionText + localCluster, 0);
    return true;
  }
  const Text documents = SpecialFolder(1);
  if (documents.empty()) {
    ShowMessage("找不到文档文件夹，存档只生成在：" + localCluster, 0);
    return true;
  }
  const Text documentsCluster = documents + kDocumentsClusterSuffix;
  ShowMessage(kCompletionText + documentsCluster, 0);
  if (!CopyFolder(localCluster, documentsCluster)) {
    ShowMessage("复制存档到文档文件夹失败：" + documentsCluster, 0);
    return false;
  }
  return true;
}
