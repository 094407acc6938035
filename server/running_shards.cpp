#include "server/running_shards.h"

#include <algorithm>

#include "core/paths.h"
#include "platform/folder_listing.h"

namespace {

// The server's executables, 32- and 64-bit, and the folders of the root they lie in.
const Text kServerPrograms[] = {"dontstarve_dedicated_server_nullrenderer",
                                "dontstarve_dedicated_server_nullrenderer_x64"};
const Text kProgramFolders[] = {"bin", "bin64"};
// What the server runs when its command line names none.
const Text kDefaultCluster = "Cluster_1";
const Text kDefaultShard = "Master";

bool SameName(const Text& a, const Text& b) {
  return platform::CompareNames(a, b) == 0;
}

// "/" as "\" and no separator at the end, so two ways of writing one path compare equal.
Text Normalised(const Text& path) {
  Text normal = ReplaceSubtext(path, "/", "\\");
  while (TextLength(normal) > 1 && FindTextReverse(normal, "\\") == TextLength(normal)) {
    normal = TextLeft(normal, TextLength(normal) - 1);
  }
  return normal;
}

// The last name of the path.
Text LastName(const Text& path) {
  const Text folder = FolderOfPath(path);
  return folder.empty() && FindText(path, "\\") == -1 ? path : path.substr(folder.size() + 1);
}

// Whether the executable is one of the server's, in bin or bin64 directly under one of the roots.
bool ServerProgramUnder(const Text& executable, const std::vector<Text>& roots) {
  const Text path = Normalised(executable);
  const Text name = LastName(path);
  if (std::none_of(std::begin(kServerPrograms), std::end(kServerPrograms), [&](const Text& p) {
        return SameName(name, platform::ExecutableFileName(p));
      })) {
    return false;
  }
  const Text folder = FolderOfPath(path);
  const Text folderName = LastName(folder);
  if (std::none_of(std::begin(kProgramFolders), std::end(kProgramFolders),
                   [&](const Text& f) { return SameName(folderName, f); })) {
    return false;
  }
  const Text root = Normalised(FolderOfPath(folder));
  return !root.empty() && std::any_of(roots.begin(), roots.end(), [&](const Text& given) {
    return !given.empty() && SameName(root, Normalised(given));
  });
}

// The value that follows the option, or the fallback when the option is not given one.
Text OptionValue(const std::vector<Text>& arguments, const Text& option, const Text& fallback) {
  for (size_t i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == option) return arguments[i + 1];
  }
  return fallback;
}

}  // namespace

std::vector<RunningShard> RunningShardsIn(const std::vector<platform::ProcessRow>& processes,
                                          const std::vector<Text>& serverRoots,
                                          const Text& cluster) {
  std::vector<RunningShard> shards;
  for (const platform::ProcessRow& process : processes) {
    if (!ServerProgramUnder(process.executable, serverRoots)) continue;
    // A server whose command line cannot be read may run this cluster: it counts.
    if (!process.arguments) {
      shards.push_back({Text(), process.id});
      continue;
    }
    if (!SameName(OptionValue(*process.arguments, "-cluster", kDefaultCluster), cluster)) continue;
    shards.push_back({OptionValue(*process.arguments, "-shard", kDefaultShard), process.id});
  }
  return shards;
}

std::vector<RunningShard> RunningShards(const Text& serverRoot, const Text& cluster) {
  if (serverRoot.empty()) return {};
  // The system names a process's executable with every link followed.
  std::vector<Text> roots = {serverRoot};
  const Text resolved = platform::ResolvedFolder(serverRoot);
  if (!resolved.empty() && resolved != serverRoot) roots.push_back(resolved);
  return RunningShardsIn(platform::RunningProcesses(), roots, cluster);
}
