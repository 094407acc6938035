#include "app/program.h"

#include <vector>

#include "app/folder_settings.h"
#include "app/game_mode.h"
#include "app/generate_button.h"
#include "app/main_window_layout.h"
#include "app/mod_list.h"
#include "platform/files.h"
#include "platform/window_system.h"

namespace {

platform::ProgramFolders ownFolders;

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

const platform::ProgramFolders& OwnFolders() {
  return ownFolders;
}

Text RunDirectory() {
  return ownFolders.runFolder;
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
  return RunProgramIn(platform::OwnProgramFolders());
}

int RunProgramIn(const platform::ProgramFolders& folders) {
  StartWindowSystem();
  ownFolders = folders;
  // Saved folders that are relative are found from the run folder, in every run alike.
  platform::MakeProgramFolder(folders.runFolder);
  // With the separator, a bare drive ("D:") means its root, not its current folder.
  platform::MakeCurrentFolder(folders.runFolder + "\\");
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
