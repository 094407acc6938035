#include "app/generate_button.h"

#include <algorithm>

#include "app/main_window_layout.h"
#include "app/mod_list.h"
#include "app/server_mods_setup_check.h"
#include "app/start_up.h"
#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "cluster/generate_request.h"
#include "cluster/program_settings.h"
#include "mods/mod_dependencies.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/progress.h"

namespace {

// The bar follows the bytes, or the files when there are no bytes to copy.
ProgressState ProgressStateOf(const GenerateProgress& progress) {
  ProgressState state;
  state.text = GenerateProgressText(progress);
  if (progress.bytesTotal > 0) {
    state.permille = static_cast<int>(progress.bytesDone * 1000 / progress.bytesTotal);
  } else if (progress.filesTotal > 0) {
    state.permille = static_cast<int>(progress.filesDone * 1000 / progress.filesTotal);
  }
  return state;
}

}  // namespace

ClusterForm ReadForm(const ProgramState& state) {
  ClusterForm form = state.form;
  form.clusterToken = GetControlText(kTokenEdit);
  form.modKeys = CollectModKeys(state);
  form.clusterName = GetControlText(kNameEdit);
  form.clusterDescription = GetControlText(kDescriptionEdit);
  form.clusterPassword = GetControlText(kPasswordEdit);
  form.maxPlayers = TextToInt(GetComboItemText(kPlayersCombo, GetComboSelection(kPlayersCombo)));
  form.pvp = GetChecked(kPvpCheck) == 1;
  form.consoleEnabled = GetChecked(kConsoleCheck) == 1;
  // Places set before the player count was lowered are as many as there are players.
  if (form.whitelistSlots) form.whitelistSlots = std::min(*form.whitelistSlots, form.maxPlayers);
  return form;
}

void GenerateCluster(ProgramState& state) {
  // The cluster key is read from the settings file; one that cannot be read gives no key at all.
  if (!state.modsRead) return;  // the list is still being read; the button is off meanwhile
  const platform::ProgramFolders& own = state.programFolders;
  FileFault settingsFault;
  if (!SavedSettingsUnderstood(own, &settingsFault)) {
    ShowMessage(UnreadableSettingsMessage(own, settingsFault) + "没有生成存档。");
    return;
  }
  // A ticked mod brings the mods it needs along, and the list shows them ticked; what is missing
  // is said, and the generation goes on.
  ClusterForm form = ReadForm(state);
  const TickedWithDependencies dependencies = TickDependencies(state.listedMods, form.modKeys);
  if (!dependencies.added.empty()) ShowTicks(state, form.modKeys);
  if (const Text notice = DependencyNotice(state.listedMods, form.modKeys, dependencies);
      !notice.empty()) {
    ShowMessage(notice);
  }
  // Only the mods the list shows are the form's: entries of others in modoverrides.lua stay.
  GenerateRequest request = NewGenerateRequest(form, ShownMods(state), state.folders.clientRoot,
                                               state.folders.serverRoot, own);
  if (state.worldOptions) request.worldOptions = *state.worldOptions;
  request.runningShards = state.runningShards;
  request.reader = state.reader;
  request.serverModsSetup = request.serverModsSetup && ServerModsSetupChecked();
  // Elevated as another account, the server copy would land in that account's documents.
  const platform::RunAccount account = platform::CurrentRunAccount();
  if (account.elevatedAsOtherUser && request.serverCopy && !request.serverCluster.empty() &&
      ShowMessage(OtherAccountWarning(account, request.serverCluster) + "\r\n\r\n仍要生成吗？",
                  MessageButtons::YesNo) != MessageAnswer::Yes) {
    return;
  }

  // The copies may be long: they run beside the window, which keeps painting and offers 取消.
  GenerateReport report;
  const WorkEnd end = RunWithProgress("生成存档", [&](ProgressSink& sink) {
    request.onProgress = [&sink](const GenerateProgress& progress) {
      sink.Report(ProgressStateOf(progress));
      return !sink.CancelRequested();
    };
    report = Generate(request);
  });
  // A closed window has no one left to tell.
  if (end == WorkEnd::MainWindowClosed) return;
  for (const Text& message : GenerateMessages(report)) ShowMessage(message);
  // The lists hold the changes now; what the server writes from here on is kept as it comes.
  if (Succeeded(report)) {
    state.form.playerEdits = PlayerListEdits();
    state.form.whitelistSlots.reset();
  }
  // The mods it copied are the server's now.
  if (!report.copiedMods.empty()) CompareServerCopiesAgain(state);
}
