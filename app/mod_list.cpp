#include "app/mod_list.h"

#include "app/main_window_layout.h"
#include "mods/mod_scan.h"
#include "platform/user_paths.h"
#include "platform/window_system.h"

std::vector<ModRow> ListedMods;

void ScanModList(const Text& clientRoot) {
  // The window keeps handling its messages between the folders of a long scan.
  ListedMods = ScanMods(clientRoot + "\\mods", ProcessEvents).rows;
  for (const ModRow& mod : ListedMods) {
    const int row = InsertListItem(kModList);
    if (row < 0) continue;
    SetListItemText(kModList, row, 0, IntToText(GetListItemCount(kModList)));
    SetListItemText(kModList, row, 1, mod.name);
    SetListItemText(kModList, row, 2, platform::UserPath(mod.modinfoPath));
  }
}

TextArray CollectModKeys() {
  TextArray keys;
  const int rows = GetListItemCount(kModList);
  for (int row = 0; row < rows && row < static_cast<int>(ListedMods.size()); ++row) {
    if (GetListItemChecked(kModList, row))
      keys.Append(ListedMods[static_cast<size_t>(row)].folderName);
  }
  return keys;
}
