#include "app/players_dialog.h"

#include <algorithm>

#include "app/main_window_layout.h"
#include "app/server_running.h"
#include "cluster/generate_messages.h"
#include "cluster/player_lists.h"
#include "cluster/remembered_cluster.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

namespace {

const Text kNotAnIdMark = "（不是 Klei ID）";

// The player count the form shows.
int FormPlayers() {
  return TextToInt(GetComboItemText(kPlayersCombo, GetComboSelection(kPlayersCombo)));
}

}  // namespace

ListsDialog PlayersDialogOf(const std::array<std::vector<Text>, 3>& lists, int whitelistSlots,
                            int maxPlayers) {
  ListsDialog dialog;
  dialog.title = "玩家名单";
  for (size_t i = 0; i < kPlayerLists.size(); ++i) {
    dialog.lists.push_back({PlayerListLabel(kPlayerLists[i]), lists[i]});
  }
  dialog.check = [](const Text& typed, Text& refusal) {
    const std::optional<Text> id = KleiIdOf(typed);
    if (!id) refusal = KleiIdRefusal(typed);
    return id;
  };
  dialog.shown = [](const Text& entry) { return IsKleiId(entry) ? entry : entry + kNotAnIdMark; };
  dialog.numberLabel = "预留名额（0–" + IntToText(maxPlayers) + "）：";
  dialog.numberList = static_cast<int>(PlayerList::Whitelist);
  dialog.numberMax = maxPlayers;
  dialog.number = std::clamp(whitelistSlots, 0, maxPlayers);
  return dialog;
}

void OnPlayersButton(ProgramState& state) {
  // Read now, so the dialog shows what the server wrote since the window opened.
  const RememberedCluster remembered =
      RememberOwnCluster(state.programFolders, state.folders.clientRoot, state.reader);
  if (remembered.unreadable) {
    ShowMessage(UnreadableFileMessage(*remembered.unreadable) + "玩家名单无法打开。",
                MessageButtons::Ok, Text(), true);
    return;
  }
  std::array<std::vector<Text>, 3> shown;
  for (size_t i = 0; i < kPlayerLists.size(); ++i) {
    shown[i] = EditedLines(remembered.playerLists[i], state.form.playerEdits[i]);
  }
  ListsDialog dialog = PlayersDialogOf(
      shown, state.form.whitelistSlots.value_or(remembered.whitelistSlots), FormPlayers());
  dialog.topNotice = ServerRunningNotice(state);
  const std::optional<ListsDialogResult> result = ShowListsDialog(dialog);
  if (!result) return;
  for (size_t i = 0; i < kPlayerLists.size(); ++i) {
    const PlayerListEdit edit = EditBetween(shown[i], result->lists[i]);
    for (const Text& line : edit.added) AddLine(state.form.playerEdits[i], line);
    for (const Text& line : edit.removed) RemoveLine(state.form.playerEdits[i], line);
  }
  if (result->number != dialog.number) state.form.whitelistSlots = result->number;
}
