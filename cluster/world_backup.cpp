#include "cluster/world_backup.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "cluster/generate.h"
#include "core/codepage.h"
#include "platform/files.h"
#include "platform/folder_listing.h"
#include "platform/program_folders.h"
#include "platform/staging.h"
#include "platform/zip_writer.h"

namespace {

const Text kPrefix = "MyDediServer_";
const Text kSuffix = ".zip";
constexpr const char* kShards[] = {"Master", "Caves"};
constexpr const char* kClusterFiles[] = {"cluster.ini", "cluster_token.txt", "adminlist.txt",
                                         "whitelist.txt", "blocklist.txt"};
constexpr const char* kShardFiles[] = {"server.ini", "modoverrides.lua", "worldgenoverride.lua",
                                       "leveldataoverride.lua"};

// The order of a backup's name: its time stamp, then its number within that second (1 for none).
std::optional<std::pair<Text, int>> BackupOrder(const Text& name) {
  const size_t stamp = kPrefix.size() + 15;
  if (name.size() < stamp + kSuffix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
    return std::nullopt;
  }
  for (size_t i = kPrefix.size(); i < stamp; ++i) {
    const bool dash = i == kPrefix.size() + 8;
    if (dash ? name[i] != '-' : (name[i] < '0' || name[i] > '9')) return std::nullopt;
  }
  const Text rest = name.substr(stamp, name.size() - stamp - kSuffix.size());
  int number = 1;
  if (!rest.empty()) {
    if (rest.size() < 2 || rest.size() > 3 || rest[0] != '-' || rest[1] < '2' || rest[1] > '9' ||
        !std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    number = TextToInt(rest.substr(1));
  }
  return std::make_pair(name.substr(kPrefix.size(), 15), number);
}

Text StampOf(std::time_t time) {
  // The name tells the owner when, in the machine's own time.
  const std::tm* local = std::localtime(&time);
  char stamp[32] = "00000000-000000";
  if (local != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  return stamp;
}

// Whether a file (no folder) is at the path and can be opened.
bool FileThere(const Text& path) {
  return ReadFileInPieces(path, [](std::string_view) { return false; }) == FileRead::Read;
}

// The member's name in the archive: UTF-8 with "/" between names.
std::string MemberName(const Text& relative) {
  std::string name = AnsiToUtf8Bytes(relative).data;
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// Every folder and file under the folder, parents before children; the program's temporary
// files are no part of a world.
FileFault AddTree(const Text& folder, const Text& relative, std::vector<ZipWriteMember>& members) {
  std::vector<platform::FolderEntry> entries;
  const FileFault listed = platform::ListFolder(folder, entries);
  if (listed != FileFault::None) return listed;
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  members.push_back({MemberName(relative) + "/", Text()});
  for (const platform::FolderEntry& entry : entries) {
    if (IsTemporaryName(entry.name)) continue;
    const Text path = folder + "\\" + entry.name;
    const Text name = relative + "\\" + entry.name;
    if (entry.isFolder) {
      const FileFault fault = AddTree(path, name, members);
      if (fault != FileFault::None) return fault;
    } else {
      members.push_back({MemberName(name), path});
    }
  }
  return FileFault::None;
}

// The cluster's members, or the first folder that could not be listed.
FileFailure ClusterMembers(const Text& cluster, std::vector<ZipWriteMember>& members) {
  const auto addFile = [&](const Text& relative) {
    const Text path = cluster + "\\" + relative;
    if (FileThere(path)) members.push_back({MemberName(relative), path});
  };
  for (const char* file : kClusterFiles) addFile(file);
  for (const char* shard : kShards) {
    for (const char* file : kShardFiles) addFile(Text(shard) + "\\" + file);
    const Text save = cluster + "\\" + shard + "\\save";
    if (!FolderExists(save)) continue;
    const FileFault fault = AddTree(save, Text(shard) + "\\save", members);
    if (fault != FileFault::None) return {save, fault};
  }
  return {cluster, FileFault::None};
}

// A name of its own for this second: the second backup within it gets "-2", and so on.
Text FreeName(const Text& folder, const Text& stamp) {
  for (int number = 1; number < 100; ++number) {
    const Text name = kPrefix + stamp + (number == 1 ? Text() : "-" + IntToText(number)) + kSuffix;
    const Text path = folder + "\\" + name;
    if (!FolderExists(path) && !FileThere(path)) return name;
  }
  return Text();
}

void Prune(const BackupRequest& request, BackupReport& report) {
  std::vector<Text> names = BackupNames(request.backupsFolder);
  const size_t kept = static_cast<size_t>(std::clamp(request.kept, 1, 99));
  if (names.size() <= kept) return;
  names.resize(names.size() - kept);
  for (const Text& name : names) {
    const Text path = request.backupsFolder + "\\" + name;
    const FileFault fault = RemoveOwnFile(path);
    if (fault == FileFault::None) {
      report.pruned.push_back(path);
    } else {
      report.notPruned.push_back({path, fault});
    }
  }
}

}  // namespace

int KeptBackupsOf(const Text& setting) {
  const bool digits =
      !setting.empty() && setting.size() <= 2 &&
      std::all_of(setting.begin(), setting.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int kept = digits ? TextToInt(setting) : 0;
  return kept >= 1 && kept <= 99 ? kept : kDefaultKeptBackups;
}

Text BackupsFolder(const Text& runFolder) {
  return runFolder + "\\backups";
}

bool HasWorld(const Text& cluster) {
  return std::any_of(std::begin(kShards), std::end(kShards), [&](const char* shard) {
    return FolderExists(cluster + "\\" + shard + "\\save");
  });
}

bool IsBackupName(const Text& name) {
  return BackupOrder(name).has_value();
}

std::vector<Text> BackupNames(const Text& backupsFolder) {
  std::vector<platform::FolderEntry> entries;
  platform::ListFolder(backupsFolder, entries);
  std::vector<std::pair<std::pair<Text, int>, Text>> found;
  for (const platform::FolderEntry& entry : entries) {
    const auto order = BackupOrder(entry.name);
    if (!entry.isFolder && order) found.emplace_back(*order, entry.name);
  }
  std::sort(found.begin(), found.end());
  std::vector<Text> names;
  for (const auto& backup : found) names.push_back(backup.second);
  return names;
}

BackupReport MakeBackup(const BackupRequest& request) {
  BackupReport report;
  report.runningShards = request.runningShards ? request.runningShards(request.serverRoot)
                                               : RunningClusterShards(request.serverRoot);
  if (!report.runningShards.empty()) {
    report.outcome = BackupOutcome::ServerRunning;
    return report;
  }
  if (!FileThere(request.cluster + "\\cluster.ini")) {
    report.outcome = BackupOutcome::NoCluster;
    return report;
  }
  std::vector<ZipWriteMember> members;
  const FileFailure listed = ClusterMembers(request.cluster, members);
  if (listed.fault != FileFault::None) {
    report.failed.push_back(listed);
    return report;
  }
  platform::MakeProgramFolder(request.backupsFolder);
  const Text name = FreeName(request.backupsFolder, StampOf(request.clock()));
  report.archive = request.backupsFolder + "\\" + name;
  const FileFailure written = name.empty() ? FileFailure{report.archive, FileFault::Other}
                                           : WriteZip(report.archive, members);
  if (written.fault != FileFault::None) {
    report.failed.push_back(written);
    return report;
  }
  report.outcome = BackupOutcome::Made;
  Prune(request, report);
  return report;
}
