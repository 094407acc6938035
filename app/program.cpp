#include "app/program.h"

#include <vector>

#include "app/folder_settings.h"
#include "app/game_mode.h"
#include "app/main_window_layout.h"
#include "cluster/cluster_writer.h"
#include "cluster/generate.h"
#include "core/files.h"
#include "platform/files.h"
#include "platform/window_system.h"

namespace {

struct ExitRoutineEntry {
  ExitRoutine routine;
  bool ran;
};

std::vector<ExitRoutineEntry>& ExitRoutines() {
  static std::vector<ExitRoutineEntry> routines;
  return routines;
}

}  // namespace

void RegisterExitRoutine(ExitRoutine routine) {
  for (const ExitRoutineEntry& entry : ExitRoutines()) {
    if (entry.routine == routine) return;
  }
  ExitRoutines().push_back({routine, false});
}

void RunExitRoutines() {
  for (ExitRoutineEntry& entry : ExitRoutines()) {
    if (entry.ran) continue;
    entry.ran = true;
    entry.routine();
  }
}

void ExitCleanup() {
  FolderSettings.ClientRoot.clear();
  FolderSettings.ServerRoot.clear();
  LastModOverrides.clear();
}

void ExitProgram(int code) {
  RunExitRoutines();
  StopWindowSystem();
  EndProcess(code);
}

int ProgramMain() {
  StartWindowSystem();
  FixRunDirectory(FolderOfPath(platform::ExecutablePath()));
  platform::MakeCurrentFolder(RunDirectory());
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
