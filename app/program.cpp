#include "app/program.h"

#include <vector>

#include "app/folder_settings.h"
#include "app/game_mode.h"
#include "app/generate_button.h"
#include "app/main_window_layout.h"
#include "app/mod_options.h"
#include "platform/files.h"
#include "platform/program_folders.h"
#include "ui/window_system.h"

namespace {

std::vector<ExitRoutine>& ExitRoutines() {
  static std::vector<ExitRoutine> routines;
  return routines;
}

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

void RegisterExitRoutine(ExitRoutine routine) {
  for (ExitRoutine registered : ExitRoutines()) {
    if (registered == routine) return;
  }
  ExitRoutines().push_back(routine);
}

void RunExitRoutines() {
  // Taken off the list before they run, so each runs once however the program ends.
  std::vector<ExitRoutine> routines;
  routines.swap(ExitRoutines());
  for (ExitRoutine routine : routines) routine();
}

void ExitProgram(int code) {
  RunExitRoutines();
  StopWindowSystem();
  EndProcess(code);
}

int ProgramMain() {
  ProgramState state;
  return RunProgramIn(platform::OwnProgramFolders(), state);
}

int RunProgramIn(const platform::ProgramFolders& folders, ProgramState& state) {
  const StateRelease release(state);
  StartWindowSystem();
  state.programFolders = folders;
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
  BindRowActivated(kModList, [&state] { OnModOptions(state); });
  OnMainWindowCreated(state);
  ShowMainWindow();
  RunMessageLoop();
  DestroyMainWindow();

  RunExitRoutines();
  StopWindowSystem();
  return 0;
}
