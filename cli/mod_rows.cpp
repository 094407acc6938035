/*
 * Scans the mods, reads their options on demand and turns what went wrong into words. A scan gives
 * what it could read and names the rest on standard error, while reading options stops at the
 * first failure and returns its text for the caller to print. A row's number is its position in
 * the vector plus one, so the vector must keep its order between the scan and any use of a number.
 */
#include "cli/mod_rows.h"

#include "mods/mod_scan.h"
#include "platform/console.h"
#include "platform/game_folders.h"
#include "platform/user_paths.h"

namespace {

// The reason picks the middle of the sentence, and a system error other than 0 is added at the
// end: AccessDenied with error 5 ends in "the system refused it (an antivirus or a policy) (system
// error 5)".
Text ReaderNotStartedWords(FileFault fault) {
  Text text = "the process that reads Lua files (this program started again) could not be started";
  switch (fault.Which()) {
    case FileFault::Reason::None:
      text += ": it ended at once, or never answered (an antivirus may have stopped it)";
      break;
    case FileFault::Reason::AccessDenied:
      text += ": the system refused it (an antivirus or a policy)";
      break;
    case FileFault::Reason::Quarantined:
      text += ": an antivirus blocked it";
      break;
    case FileFault::Reason::NotFound:
      text += ": the program's file is missing";
      break;
    // A reason without words of its own keeps the general sentence, and the system error below is
    // then the only detail.
    default:
      break;
  }
  if (fault.SystemError() != 0) {
    text += " (system error " + IntToText(static_cast<int>(fault.SystemError())) + ")";
  }
  return text;
}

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
      return ReaderNotStartedWords(file.fault);
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point at a
  // newly added cause; this return serves a value outside the cases.
  return Text();
}

}  // namespace

std::vector<ListedMod> ScanModRows(const Text& clientRoot, const ReaderCommand& reader) {
  ModScan scan = ScanMods(ModSourcesOf(clientRoot, platform::SteamRoots()), reader);
  if (scan.readerNotStarted) {
    WriteError("tamberlode-cli: no mod can be read: " + ReaderNotStartedWords(scan.readerFault) +
               "\n");
  }
  for (const UnreadableFile& file : scan.unread) {
    WriteError("tamberlode-cli: left out " + platform::UserPath(file.path) + ": " +
               CauseText(file) + "\n");
  }
  for (const ListedMod& mod : scan.mods) {
    // A refused mod is only reported. It stays among the rows and keeps its number.
    if (mod.refusal.empty()) continue;
    WriteError("tamberlode-cli: the game refuses to load " + platform::UserPath(mod.modinfoPath) +
               ": " + mod.refusal + "\n");
  }
  // A member of a local is not moved by a plain return, so without std::move the whole list would
  // be copied.
  return std::move(scan.mods);
}

Text ReadRowOptions(std::vector<ListedMod>& rows, const std::vector<int>& numbers,
                    const ReaderCommand& reader) {
  for (int number : numbers) {
    // The range is tested before the cast, since 0 - 1 as size_t would be a huge index. With 3
    // rows, 0 and 4 are passed over and 3 reads rows[2].
    if (number < 1 || number > static_cast<int>(rows.size())) continue;
    ListedMod& mod = rows[static_cast<size_t>(number - 1)];
    if (const std::optional<UnreadableFile> unreadable = ReadModOptions(mod, reader)) {
      return "the options of " + platform::UserPath(unreadable->path) +
             " cannot be read: " + CauseText(*unreadable);
    }
  }
  return Text();
}
