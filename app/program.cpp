#include "app/program.h"

#include "app/game_mode.h"
#include "app/generate_button.h"
#include "app/main_window_layout.h"
#include "app/mod_list.h"
#include "app/mod_options.h"
#include "app/players_dialog.h"
#include "app/server_log_dialog.h"
#include "app/server_mods_setup_check.h"
#include "app/start_up.h"
#include "app/world_settings.h"
#include "platform/files.h"
#include "platform/program_folders.h"
#include "server/game_versions.h"
#include "ui/dialogs.h"
#include "ui/window_system.h"

namespace {

// Empties the run's state when the run ends, by its return or by an end that unwinds it.
class StateRelease {
 public:
  explicit StateRelease(ProgramState& state) : state_(state) {}
  ~StateRelease() { state_ = ProgramState(); }
  StateRelease(const StateRelease&) = delete;
  StateRelease& operator=(const StateRelease&) = delete;

 private:
  ProgramState& state_;
};

}  // namespace

int ProgramMain(const ReaderCommand& reader) {
  ProgramState state;
  return RunProgramIn(platform::OwnProgramFolders(), reader, state);
}

int RunProgramIn(const platform::ProgramFolders& folders, const ReaderCommand& reader,
                 ProgramState& state) {
  const StateRelease release(state);
  StartWindowSystem();
  state.programFolders = folders;
  state.reader = reader;
  // Saved folders that are relative are found from the run folder, in every run alike.
  platform::MakeProgramFolder(folders.runFolder);
  // With the separator, a bare drive ("D:") means its root, not its current folder.
  platform::MakeCurrentFolder(folders.runFolder + "\\");

  CreateMainWindow(MainWindowLayout());
  BindClick(kSurvivalRadio, [&state] { OnSurvivalModeClicked(state); });
  BindClick(kWildernessRadio, [&state] { OnWildernessModeClicked(state); });
  BindClick(kEndlessRadio, [&state] { OnEndlessModeClicked(state); });
  BindClick(kGenerateButton, [&state] { GenerateCluster(state); });
  BindClick(kOptionsButton, [&state] { OnModOptions(state); });
  BindClick(kWorldButton, [&state] { OnWorldSettings(state); });
  BindRowActivated(kModList, [&state] { OnModOptions(state); });
  BindClick(kServerOnlyCheck, [&state] { OnServerOnlyClicked(state); });
  BindClick(kPlayersButton, [&state] { OnPlayersButton(state); });
  BindClick(kLogButton, [&state] { OnServerLogButton(state); });
  BindClick(kServerModsSetupCheck, [&state] { OnServerModsSetupClicked(state); });
  if (StartUpProgram(state) == StartUp::GoOn) {
    ShowServerModsSetupCheck(state);
    // The window shows at once; the mods fill its list while the form can be filled.
    ShowMainWindow();
    // Once a start: a server behind the players' games cannot be joined.
    if (const Text older = OlderServerText(state.folders.clientRoot, state.folders.serverRoot);
        !older.empty()) {
      ShowMessage(older);
    }
    FillModList(state);
    // What the server's last run said of the ticked mods, marked where the owner unticks them.
    ReadLastRun(state);
    RunMessageLoop();
  }
  DestroyMainWindow();
  StopWindowSystem();
  return 0;
}
