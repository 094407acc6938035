#include "cluster/cluster_writer.h"

#include "cluster/cluster_texts.h"
#include "core/codepage.h"
#include "platform/files.h"

namespace {

class ClusterFolderWriter {
 public:
  ClusterFolderWriter(const Text& root, ClusterFolderResult& result)
      : root_(root), result_(result) {}

  void Folder(const Text& suffix) {
    const Text path = root_ + suffix;
    // An existing folder is as good as a new one.
    if (!CreateFolder(path) && !FolderExists(path)) result_.failedPaths.push_back(path);
  }

  void File(const Text& suffix, const Text& text, bool ownerOnly = false) {
    const Text path = root_ + suffix;
    if (!WriteFileBytes(path, AnsiToUtf8Bytes(text), ownerOnly)) {
      result_.failedPaths.push_back(path);
    }
  }

 private:
  const Text& root_;
  ClusterFolderResult& result_;
};

}  // namespace

ClusterFolderResult WriteClusterFolder(const ClusterSettings& settings, const Text& clusterKey,
                                       const Text& runFolder) {
  ClusterFolderResult result;
  result.modOverrides = BuildModOverrides(settings.ModKeys);
  ClusterFolderWriter writer(runFolder, result);
  writer.Folder("\\MyDediServer");
  writer.Folder("\\MyDediServer\\Master");
  // The token is the server owner's secret.
  writer.File("\\MyDediServer\\cluster_token.txt", settings.ClusterToken, true);
  writer.File("\\MyDediServer\\cluster.ini", BuildClusterIni(settings, clusterKey));
  writer.File("\\MyDediServer\\Master\\server.ini", MasterServerIniText());
  writer.File("\\MyDediServer\\Master\\modoverrides.lua", result.modOverrides);
  writer.Folder("\\MyDediServer\\Caves");
  writer.File("\\MyDediServer\\Caves\\modoverrides.lua", result.modOverrides);
  writer.File("\\MyDediServer\\Caves\\server.ini", CavesServerIniText());
  writer.File("\\MyDediServer\\Caves\\worldgenoverride.lua", CavesWorldgenOverrideText());
  return result;
}
