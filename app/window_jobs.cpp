#include "app/window_jobs.h"

#include "app/main_window_layout.h"
#include "mods/mod_scan.h"
#include "ui/busy.h"
#include "ui/controls.h"

bool ReadBesideWindow(const Text& what, const Text& waitingButton,
                      const std::function<void(const StopAsked&)>& read) {
  const Text line = "正在读取" + what + "…";
  const Text before = GetControlText(kModStatus);
  SetControlEnabled(waitingButton, false);
  SetControlText(kModStatus, line);
  bool cancelled = false;
  const WorkEnd end = RunWhileAnswering("正在读取", [&](ProgressSink& sink) {
    sink.Report({line, 0});
    read([&sink] { return sink.CancelRequested(); });
    cancelled = sink.CancelRequested();
  });
  if (end == WorkEnd::MainWindowClosed) return false;
  SetControlEnabled(waitingButton, true);
  // A line another job set meanwhile is its own.
  if (GetControlText(kModStatus) == line) SetControlText(kModStatus, before);
  return !cancelled;
}

std::optional<WorldOptionsLoad> LoadWorldOptionsBesideWindow(const ProgramState& state) {
  // The worker gets its own copies of what it reads from.
  const Text serverRoot = state.folders.serverRoot;
  const Text clientRoot = state.folders.clientRoot;
  const ReaderCommand reader = state.reader;
  const Text cacheFolder = state.programFolders.runFolder;
  const auto load = state.loadWorldOptions;
  WorldOptionsLoad loaded;
  if (!ReadBesideWindow("游戏的世界选项（scripts.zip）", kWorldButton,
                        [&](const StopAsked& stopAsked) {
                          loaded = load(serverRoot, clientRoot, reader, cacheFolder, stopAsked);
                        })) {
    return std::nullopt;
  }
  return loaded;
}

std::optional<ModOptionsRead> ReadModOptionsBesideWindow(ProgramState& state, ListedMod& selected) {
  if (state.readingModOptions) return std::nullopt;
  if (selected.optionsRead) return ModOptionsRead{&selected, std::nullopt};
  ListedMod mod = selected;
  const ReaderCommand reader = state.reader;
  std::optional<UnreadableFile> unreadable;
  state.readingModOptions = true;
  const bool read = ReadBesideWindow(
      "“" + mod.name + "”的设置", kOptionsButton,
      [&](const StopAsked& stopAsked) { unreadable = ReadModOptions(mod, reader, stopAsked); });
  state.readingModOptions = false;
  if (!read) return std::nullopt;
  // The list may have been read anew meanwhile: the options go to the mod of that key.
  for (ListedMod& listed : state.listedMods) {
    if (listed.key == mod.key && listed.modinfoPath == mod.modinfoPath) {
      listed.options = std::move(mod.options);
      listed.optionsRead = true;
      return ModOptionsRead{&listed, unreadable};
    }
  }
  return std::nullopt;
}
