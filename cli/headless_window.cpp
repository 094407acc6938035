#include "cli/headless_window.h"

#include <filesystem>
#include <system_error>

#include "app/folder_settings.h"
#include "app/game_mode.h"
#include "app/main_window_layout.h"
#include "app/program.h"
#include "core/files.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/window_system.h"

namespace {

// A folder as the shell would take it: absolute against the working folder, without a trailing
// separator, so joins like "\mods" stay single.
Text AbsoluteFolder(const Text& given) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(platform::NativePath(given), error);
  if (error) return Text();
  path = path.lexically_normal();
  while (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return platform::PathText(path);
}

// The given folder, or the one saved under the key; the error text in error.
Text SettleFolder(const Text& given, const Text& option, const Text& key, const Text& what,
                  Text& error) {
  if (!given.empty()) {
    const Text folder = AbsoluteFolder(given);
    if (folder.empty() || !platform::IsFolder(folder)) {
      error = "the " + what + " folder '" + given + "' given with " + option + " is not a folder";
    }
    return folder;
  }
  const Text saved = ReadSetting(SettingsFilePath(), "1", key);
  if (saved.empty()) {
    error = "no " + what + " folder: give it with " + option + " or save it as key " + key +
            " of section [1] in " + SettingsFilePath();
  }
  return saved;
}

}  // namespace

Text OpenHeadlessWindow(const CliOptions& options, bool needsServer) {
  FixRunDirectory(FolderOfPath(platform::ExecutablePath()));
  Text error;
  const Text client = SettleFolder(options.client, "--client", "1", "game client's root", error);
  if (!error.empty()) return error;
  Text server;
  if (needsServer) {
    server = SettleFolder(options.server, "--server", "2", "dedicated server's root", error);
    if (!error.empty()) return error;
  }
  // As the window program does; saved folders that are relative mean the same to both.
  platform::MakeCurrentFolder(RunDirectory() + "\\");
  StartWindowSystem();
  RegisterExitRoutine(ExitCleanup);
  CreateMainWindow(MainWindowLayout());
  BindClick(kSurvivalRadio, OnSurvivalModeClicked);
  BindClick(kWildernessRadio, OnWildernessModeClicked);
  BindClick(kEndlessRadio, OnEndlessModeClicked);
  FolderSettings.ClientRoot = client;
  FolderSettings.ServerRoot = server;
  ScanModList();
  return Text();
}

void CloseHeadlessWindow() {
  DestroyMainWindow();
  RunExitRoutines();
  StopWindowSystem();
}
