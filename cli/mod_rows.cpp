#include "cli/mod_rows.h"

#include "cli/console.h"
#include "mods/mod_scan.h"
#include "platform/user_paths.h"

namespace {

Text CauseText(UnreadCause cause) {
  switch (cause) {
    case UnreadCause::TimedOut:
      return "reading it took longer than " + IntToText(static_cast<int>(kModInfoTime.count())) +
             " ms";
    case UnreadCause::ReaderEnded:
      return "the process reading it crashed";
    case UnreadCause::ReaderNotStarted:
      return "the process that reads mods' files could not be started";
  }
  return Text();
}

}  // namespace

std::vector<ListedMod> ScanModRows(const Text& clientRoot) {
  ModScan scan = ScanMods(clientRoot + "\\mods");
  for (const UnreadModInfo& file : scan.unread) {
    WriteError("tamberlode-cli: left out " + platform::UserPath(file.path) + ": " +
               CauseText(file.cause) + "\n");
  }
  return std::move(scan.rows);
}
