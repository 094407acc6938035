#include "cli/mod_rows.h"

#include "mods/mod_scan.h"
#include "platform/console.h"
#include "platform/game_folders.h"
#include "platform/user_paths.h"

namespace {

Text CauseText(const UnreadableFile& file) {
  switch (file.cause) {
    case UnreadableCause::CannotOpen:
      return "it cannot be opened";
    case UnreadableCause::NotUtf8:
      return "it is no UTF-8 text";
    case UnreadableCause::LuaError:
      return "Lua cannot run it: " + file.luaError;
    case UnreadableCause::NotATable:
      return "it returns no table";
    case UnreadableCause::TimedOut:
      return "reading it took longer than " + IntToText(static_cast<int>(kModInfoTime.count())) +
             " ms";
    case UnreadableCause::ReaderEnded:
      return "the process reading it crashed";
    case UnreadableCause::ReaderNotStarted:
      return "the process that reads mods' files could not be started";
  }
  return Text();
}

}  // namespace

std::vector<ListedMod> ScanModRows(const Text& clientRoot, const ReaderCommand& reader) {
  ModScan scan = ScanMods(ModSourcesOf(clientRoot, platform::SteamRoots()), reader);
  for (const UnreadableFile& file : scan.unread) {
    WriteError("tamberlode-cli: left out " + platform::UserPath(file.path) + ": " +
               CauseText(file) + "\n");
  }
  for (const ListedMod& mod : scan.mods) {
    if (mod.refusal.empty()) continue;
    WriteError("tamberlode-cli: the game refuses to load " + platform::UserPath(mod.modinfoPath) +
               ": " + mod.refusal + "\n");
  }
  return std::move(scan.mods);
}

Text ReadRowOptions(std::vector<ListedMod>& rows, const std::vector<int>& numbers,
                    const ReaderCommand& reader) {
  for (int number : numbers) {
    if (number < 1 || number > static_cast<int>(rows.size())) continue;
    ListedMod& mod = rows[static_cast<size_t>(number - 1)];
    if (const std::optional<UnreadableFile> unreadable = ReadModOptions(mod, reader)) {
      return "the options of " + platform::UserPath(unreadable->path) +
             " cannot be read: " + CauseText(*unreadable);
    }
  }
  return Text();
}
