#include "mods/server_copy.h"

#include "platform/files.h"
#include "platform/folder_copy.h"

namespace {

// The same version; different when any file of the client's copy would be copied again.
ServerCopy ComparedFiles(const ListedMod& mod, const Text& serverFolder, const Text& version) {
  ServerCopy copy{ServerCopyState::Same, version, mod.version};
  if (version != mod.version) {
    copy.state = ServerCopyState::Different;
    return copy;
  }
  const CopyPlan plan = PlanFolderCopy(mod.folder, serverFolder);
  if (!plan.files.empty() || !plan.failed.empty()) copy.state = ServerCopyState::Different;
  return copy;
}

}  // namespace

std::vector<ServerCopy> CompareServerCopies(const std::vector<ListedMod>& mods,
                                            const Text& serverMods, const ReaderCommand& reader,
                                            const OnServerCopy& onServerCopy,
                                            const std::function<bool()>& stopAsked) {
  std::vector<ServerCopy> copies(mods.size());
  std::vector<size_t> present;  // the mods the server holds, in order
  ModInfoJobs process(reader);
  size_t next = 0;  // the next mod to report
  // Reports, in list order, the mods up to the first whose server version is still unread.
  const auto report = [&](size_t upTo) {
    for (; next < upTo; ++next) {
      if (onServerCopy) onServerCopy(next, copies[next]);
    }
  };
  size_t compared = 0;  // of present
  const auto compare = [&](std::vector<ModInfoRead> reads) {
    for (ModInfoRead& read : reads) {
      const size_t index = present[compared++];
      const Text version = read.info ? read.info->version : Text();
      copies[index] = ComparedFiles(mods[index], serverMods + "\\" + mods[index].key, version);
      report(index + 1);
    }
  };
  const auto stopped = [&stopAsked] { return stopAsked && stopAsked(); };
  for (size_t i = 0; i < mods.size(); ++i) {
    if (stopped()) return copies;
    const Text serverFolder = serverMods + "\\" + mods[i].key;
    if (!FolderExists(serverFolder)) {
      if (present.size() == compared) report(i + 1);
      continue;
    }
    present.push_back(i);
    process.Submit(serverFolder + "\\modinfo.lua", mods[i].key, false, mods[i].locale);
    compare(process.TakeDone());
  }
  compare(process.Finish(stopped));
  if (stopped()) return copies;
  report(mods.size());
  return copies;
}

bool StopsPlayersJoining(const ListedMod& mod, const ServerCopy& copy) {
  return mod.kind == ModKind::AllClients && copy.state == ServerCopyState::Different;
}
