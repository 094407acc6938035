#include "mods/server_copy.h"

#include <algorithm>

#include "mods/mod_version.h"
#include "platform/files.h"
#include "platform/folder_copy.h"

namespace {

const Text kWorkshopPrefix = "workshop-";

// How much a copy's state tells the owner: the copy that counts most is shown.
int Weight(ServerCopyState state) {
  switch (state) {
    case ServerCopyState::Older:
      return 4;
    case ServerCopyState::Compatible:
      return 3;
    case ServerCopyState::FilesDiffer:
      return 2;
    default:
      return 1;
  }
}

// One server copy beside the client's, its modinfo.lua read.
ServerCopy CopyOf(const ListedMod& mod, const Text& serverFolder, const ModInfoRead& read) {
  const Text version = read.info ? read.info->version : Text();
  const ModVersion server =
      GameModVersion(version, read.info ? read.info->versionCompatible : std::nullopt);
  const ModVersion client = GameModVersion(mod.version, mod.versionCompatible);
  ServerCopy copy{ServerCopyState::Same, version, mod.version};
  if (server.version != client.version) {
    copy.state =
        VersionsJoin(server, client) ? ServerCopyState::Compatible : ServerCopyState::Older;
    return copy;
  }
  // The same version; different when any file of the client's copy would be copied again.
  const CopyPlan plan = PlanFolderCopy(mod.folder, serverFolder);
  if (!plan.files.empty() || !plan.failed.empty()) copy.state = ServerCopyState::FilesDiffer;
  return copy;
}

}  // namespace

std::vector<Text> ServerCopyFolders(const Text& serverRoot, const Text& key) {
  std::vector<Text> folders = {serverRoot + "\\mods\\" + key};
  if (key.compare(0, kWorkshopPrefix.size(), kWorkshopPrefix) == 0) {
    const Text id = key.substr(kWorkshopPrefix.size());
    for (const char* shard : {"Master", "Caves"}) {
      folders.push_back(serverRoot + "\\ugc_mods\\MyDediServer\\" + shard + "\\content\\322330\\" +
                        id);
    }
  }
  return folders;
}

std::vector<ServerCopy> CompareServerCopies(const std::vector<ListedMod>& mods,
                                            const ServerMods& server, const ReaderCommand& reader,
                                            const OnServerCopy& onServerCopy,
                                            const std::function<bool()>& stopAsked) {
  std::vector<ServerCopy> copies(mods.size());
  std::vector<bool> found(mods.size(), false);
  std::vector<size_t> outstanding(mods.size(), 0);  // copies whose modinfo.lua is not read yet
  struct Submitted {
    size_t mod;
    Text folder;
  };
  std::vector<Submitted> submitted;  // in order
  ModInfoJobs process(reader, kModInfoTime, stopAsked);
  size_t next = 0;     // the next mod to report
  size_t settled = 0;  // mods whose copies are all submitted
  // Reports, in list order, the mods up to the first with a copy still unread.
  const auto report = [&] {
    for (; next < settled && outstanding[next] == 0; ++next) {
      if (onServerCopy) onServerCopy(next, copies[next]);
    }
  };
  size_t compared = 0;  // of submitted
  const auto compare = [&](std::vector<ModInfoRead> reads) {
    for (ModInfoRead& read : reads) {
      const Submitted& copy = submitted[compared++];
      const ServerCopy seen = CopyOf(mods[copy.mod], copy.folder, read);
      if (!found[copy.mod] || Weight(seen.state) > Weight(copies[copy.mod].state)) {
        copies[copy.mod] = seen;
      }
      found[copy.mod] = true;
      --outstanding[copy.mod];
    }
    report();
  };
  const auto stopped = [&stopAsked] { return stopAsked && stopAsked(); };
  for (size_t i = 0; i < mods.size(); ++i) {
    if (stopped()) return copies;
    const Text& key = mods[i].key;
    const bool listed = key.compare(0, kWorkshopPrefix.size(), kWorkshopPrefix) == 0 &&
                        std::find(server.downloads.begin(), server.downloads.end(),
                                  key.substr(kWorkshopPrefix.size())) != server.downloads.end();
    copies[i].state = listed ? ServerCopyState::ServerDownloads : ServerCopyState::Absent;
    for (const Text& folder : ServerCopyFolders(server.root, key)) {
      if (!FolderExists(folder)) continue;
      submitted.push_back({i, folder});
      ++outstanding[i];
      process.Submit(folder + "\\modinfo.lua", key, false, mods[i].locale);
    }
    settled = i + 1;
    compare(process.TakeDone());
  }
  compare(process.Finish());
  return copies;
}

bool StopsPlayersJoining(const ListedMod& mod, const ServerCopy& copy) {
  return mod.kind == ModKind::AllClients && copy.state == ServerCopyState::Older;
}
