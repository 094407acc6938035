#include "app/mod_list.h"

#include <algorithm>

#include "app/main_window_layout.h"
#include "mods/mod_scan.h"
#include "platform/user_paths.h"
#include "ui/controls.h"
#include "ui/window_system.h"

void ScanModList(ProgramState& state) {
  // The window keeps handling its messages between the folders of a long scan.
  state.listedMods =
      ScanMods(state.folders.clientRoot + "\\mods", state.reader, ProcessEvents).rows;
  for (const ListedMod& mod : state.listedMods) {
    const int row = InsertListItem(kModList);
    if (row < 0) continue;
    SetListItemText(kModList, row, 0, IntToText(GetListItemCount(kModList)));
    SetListItemText(kModList, row, 1, mod.name);
    SetListItemText(kModList, row, 2, platform::UserPath(mod.modinfoPath));
  }
  FitListColumns(kModList);
}

std::vector<Text> CollectModKeys(const std::vector<ListedMod>& listedMods) {
  std::vector<Text> keys;
  const int rows = GetListItemCount(kModList);
  for (int row = 0; row < rows && row < static_cast<int>(listedMods.size()); ++row) {
    if (GetListItemChecked(kModList, row)) {
      keys.push_back(listedMods[static_cast<size_t>(row)].folderName);
    }
  }
  return keys;
}

void ShowTicks(const std::vector<ListedMod>& listedMods, const std::vector<Text>& ticked) {
  for (size_t row = 0; row < listedMods.size(); ++row) {
    const bool tick =
        std::find(ticked.begin(), ticked.end(), listedMods[row].folderName) != ticked.end();
    SetListItemChecked(kModList, static_cast<int>(row), tick);
  }
}
