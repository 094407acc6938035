#include "app/program.h"

#include <vector>

#include "app/folder_settings.h"
#include "app/game_mode.h"
#include "app/generate_button.h"
#include "app/main_window_layout.h"
#include "app/mod_list.h"
#include "core/paths.h"
#include "platform/files.h"
#include "platform/window_system.h"

namespace {

Text fixedRunDirectory;

std::vector<ExitRoutine>& ExitRoutines() {
  static std::vector<ExitRoutine> routines;
  return routines;
}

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

Text RunDirectory() {
  return fixedRunDirectory;
}

void ExitCleanup() {
  FolderSettings.ClientRoot.clear();
  FolderSettings.ServerRoot.clear();
  LastModOverrides.clear();
  ListedMods.clear();
}

void ExitProgram(int code) {
  RunExitRoutines();
  StopWindowSystem();
  EndProcess(code);
}

int ProgramMain() {
  return RunProgramIn(FolderOfPath(platform::ExecutablePath()));
}

int RunProgramIn(const Text& runDirectory) {
  StartWindowSystem();
  fixedRunDirectory = runDirectory;
  // With the separator, a bare drive ("D:") means its root, not its current folder.
  platform::MakeCurrentFolder(runDirectory + "\\");
  RegisterExitRoutine(ExitCleanup);

  CreateMainWindow(MainWindowLayout());
  BindClick(kSurvivalRadio, OnSurvivalModeClicked);
  BindClick(kWildernessRadio, OnWildernessModeClicked);
  BindClick(kEndlessRadio, OnEndlessModeClicked);
  BindClick(kGenerateButton, GenerateCluster);
  OnMainWindowCreated();
  ShowMainWindow();
  RunMessageLoop();
  DestroyMainWindow();

  RunExitRoutines();
  StopWindowSystem();
  return 0;
}
