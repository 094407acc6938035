#include "app/mod_list.h"

#include <algorithm>

#include "app/hand_over.h"
#include "app/main_window_layout.h"
#include "app/mod_marks.h"
#include "cluster/remembered_cluster.h"
#include "cluster/server_mods_setup.h"
#include "lua/unreadable_file.h"
#include "mods/mod_row_cells.h"
#include "mods/mod_scan.h"
#include "platform/game_folders.h"
#include "platform/user_paths.h"
#include "ui/busy.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

namespace {

// The controls that wait for the list while the mods are read. The list itself takes ticks
// meanwhile, and keeps its focus.
const Text* const kWaitingControls[] = {&kGenerateButton, &kOptionsButton, &kServerOnlyCheck};

void ShowCells(int row, const ModRowCells& cells) {
  SetListItemText(kModList, row, kNumberColumn, cells.number);
  SetListItemText(kModList, row, kNameColumn, cells.name);
  SetListItemText(kModList, row, kKindColumn, cells.kind);
  SetListItemText(kModList, row, kServerCopyColumn, cells.serverCopy);
  SetListItemText(kModList, row, kPathColumn, cells.path);
}

// Appends a row for the mod.
void AppendRow(const ListedMod& mod, const std::optional<ServerCopy>& copy) {
  const int row = InsertListItem(kModList);
  if (row >= 0) ShowCells(row, RowCells(row + 1, mod, copy, CellWords::Window));
}

std::vector<Text> TickedKeys(const ProgramState& state) {
  std::vector<Text> keys;
  for (size_t row = 0; row < state.rows.size(); ++row) {
    const ListedMod& mod = state.listedMods[state.rows[row]];
    // A mod the game refuses to load is never ticked.
    if (GetListItemChecked(kModList, static_cast<int>(row)) && mod.refusal.empty()) {
      keys.push_back(mod.key);
    }
  }
  return keys;
}

bool Contains(const std::vector<Text>& keys, const Text& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Lists the rows anew: the mods all clients need, and the server's own when the box is on or
// the mod is ticked; each with its tick.
void ShowRows(ProgramState& state, const std::vector<Text>& ticked) {
  const bool serverOnly = GetChecked(kServerOnlyCheck) == 1;
  ClearListItems(kModList);
  state.rows.clear();
  for (size_t i = 0; i < state.listedMods.size(); ++i) {
    const ListedMod& mod = state.listedMods[i];
    const bool tick = Contains(ticked, mod.key) && mod.refusal.empty();
    if (mod.kind == ModKind::ServerOnly && !serverOnly && !tick) continue;
    state.rows.push_back(i);
    AppendRow(mod, state.serverCopies[i]);
    SetListItemChecked(kModList, static_cast<int>(state.rows.size()) - 1, tick);
  }
  ShowModMarks(state);
  FitListColumns(kModList);
}

// What the window says of the modinfo.lua files it could not read.
Text UnreadNotice(const std::vector<UnreadableFile>& unread) {
  Text text = "以下模组的 modinfo.lua 无法读取，没有列出：";
  for (const UnreadableFile& file : unread) {
    text += "\r\n" + platform::UserPath(file.path) + "：" + UnreadableCauseText(file);
  }
  return text;
}

void ShowModCount(const ProgramState& state) {
  SetControlText(kModStatus, "共 " + IntToText(static_cast<int>(state.rows.size())) + " 个模组");
}

}  // namespace

void FillModList(ProgramState& state) {
  for (const Text* control : kWaitingControls) SetControlEnabled(*control, false);
  SetControlText(kModStatus, "正在读取模组…");
  const std::vector<ModSource> sources =
      ModSourcesOf(state.folders.clientRoot, platform::SteamRoots());
  // The rows as they are read; the list is put in its order once all are, with the ticks of
  // the remembered cluster and those the user gave meanwhile.
  std::vector<Text> shownKeys;
  ModScan scan;
  const ReaderCommand reader = state.reader;
  HandOver<ListedMod> read;
  // The scan runs beside the window, which keeps answering: dialogs opened meanwhile hold up
  // neither the scan nor its reading process's clock. Closing the window ends both.
  const WorkEnd end = RunWhileAnswering(
      Text(),
      [&](ProgressSink& sink) {
        scan = ScanMods(
            sources, reader,
            [&read](const ListedMod& mod) {
              if (mod.kind != ModKind::ServerOnly) read.Put(mod);
            },
            kModInfoTime, [&sink] { return sink.CancelRequested(); });
      },
      [&] {
        for (const ListedMod& mod : read.Take()) {
          AppendRow(mod, std::nullopt);
          shownKeys.push_back(mod.key);
        }
      });
  if (end == WorkEnd::MainWindowClosed) return;
  state.listedMods = scan.mods;
  state.serverCopies.assign(state.listedMods.size(), std::nullopt);
  std::vector<Text> keys;
  for (const ListedMod& mod : state.listedMods) keys.push_back(mod.key);
  std::vector<Text> ticks = RememberedTicks(state.rememberedOverrides, keys);
  for (size_t row = 0; row < shownKeys.size(); ++row) {
    if (GetListItemChecked(kModList, static_cast<int>(row)) && !Contains(ticks, shownKeys[row])) {
      ticks.push_back(shownKeys[row]);
    }
  }
  ShowTicks(state, ticks);
  state.modsRead = true;
  for (const Text* control : kWaitingControls) SetControlEnabled(*control, true);
  ShowModCount(state);
  if (scan.readerNotStarted) {
    ShowMessage("无法读取模组，没有列出：" + ReaderNotStartedText(scan.readerFault) + "。",
                MessageButtons::Ok, Text(), true);
  } else if (!scan.unread.empty()) {
    ShowMessage(UnreadNotice(scan.unread), MessageButtons::Ok, Text(), true);
  }
  CompareServerCopiesAgain(state);
}

std::vector<Text> CollectModKeys(const ProgramState& state) {
  return TickedKeys(state);
}

std::vector<ListedMod> ShownMods(const ProgramState& state) {
  std::vector<ListedMod> shown;
  for (size_t index : state.rows) shown.push_back(state.listedMods[index]);
  return shown;
}

ListedMod* SelectedMod(ProgramState& state) {
  const int row = GetListSelection(kModList);
  if (row < 0 || row >= static_cast<int>(state.rows.size())) return nullptr;
  return &state.listedMods[state.rows[static_cast<size_t>(row)]];
}

void ShowTicks(ProgramState& state, const std::vector<Text>& ticked) {
  // A ticked mod of the server's own shows them all, so nothing ticked is ever hidden.
  for (const ListedMod& mod : state.listedMods) {
    if (mod.kind == ModKind::ServerOnly && Contains(ticked, mod.key))
      SetChecked(kServerOnlyCheck, 1);
  }
  ShowRows(state, ticked);
}

void OnServerOnlyClicked(ProgramState& state) {
  if (!state.modsRead) return;
  ShowRows(state, TickedKeys(state));
  ShowModCount(state);
}

void CompareServerCopiesAgain(ProgramState& state) {
  // Each row's state fills in as it is known; the window keeps answering meanwhile. A generation
  // started meanwhile compares anew, and what this round finds after it is out of date.
  const int round = ++state.compareRound;
  // The comparison reads files beside the window, with copies of what it reads from; closing
  // the window ends it and its reading process.
  const std::vector<ListedMod> mods = state.listedMods;
  const Text clientRoot = state.folders.clientRoot;
  const Text serverRoot = state.folders.serverRoot;
  const ReaderCommand reader = state.reader;
  HandOver<std::pair<size_t, ServerCopy>> known;
  RunWhileAnswering(
      Text(),
      [&](ProgressSink& sink) {
        CompareServerCopies(
            mods, {serverRoot, ServerModsSetupDownloads(clientRoot, serverRoot, reader)}, reader,
            [&known](size_t index, const ServerCopy& copy) {
              known.Put({index, copy});
            },
            [&sink] { return sink.CancelRequested(); });
      },
      [&state, &known, round] {
        for (const auto& [index, copy] : known.Take()) {
          if (round != state.compareRound || index >= state.serverCopies.size()) continue;
          state.serverCopies[index] = copy;
          const auto row = std::find(state.rows.begin(), state.rows.end(), index);
          if (row == state.rows.end()) continue;
          const int number = static_cast<int>(row - state.rows.begin());
          SetListItemText(
              kModList, number, kServerCopyColumn,
              RowCells(number + 1, state.listedMods[index], copy, CellWords::Window).serverCopy);
        }
      });
}
