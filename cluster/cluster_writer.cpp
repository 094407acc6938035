#include "cluster/cluster_writer.h"

#include "cluster/cluster_texts.h"
#include "core/codepage.h"
#include "core/files.h"

Text LastModOverrides;

namespace {

class ClusterFolderWriter {
 public:
  explicit ClusterFolderWriter(TextArray* failedPaths)
      : root_(RunDirectory()), failedPaths_(failedPaths) {}

  void Folder(const Text& suffix) {
    const Text path = root_ + suffix;
    // An existing folder is as good as a new one.
    if (!CreateFolder(path) && !FolderExists(path)) Fail(path);
  }

  void File(const Text& suffix, const Text& text, bool ownerOnly = false) {
    const Text path = root_ + suffix;
    if (!WriteFileBytes(path, AnsiToUtf8Bytes(text), ownerOnly)) Fail(path);
  }

  bool AllWritten() const { return allWritten_; }

 private:
  void Fail(const Text& path) {
    allWritten_ = false;
    if (failedPaths_ != nullptr) failedPaths_->Append(path);
  }

  Text root_;
  TextArray* failedPaths_;
  bool allWritten_ = true;
};

}  // namespace

bool WriteClusterFolder(const ClusterSettings& settings, const Text& clusterKey,
                        TextArray* failedPaths) {
  LastModOverrides = BuildModOverrides(settings.ModKeys);
  ClusterFolderWriter writer(failedPaths);
  writer.Folder("\\MyDediServer");
  writer.Folder("\\MyDediServer\\Master");
  // The token is the server owner's secret.
  writer.File("\\MyDediServer\\cluster_token.txt", settings.ClusterToken, true);
  writer.File("\\MyDediServer\\cluster.ini",
              BuildClusterIni(settings.ClusterName, settings.ClusterDescription,
                              settings.ClusterPassword, settings.MaxPlayers, settings.Pvp,
                              settings.ConsoleEnabled, settings.GameMode, clusterKey));
  writer.File("\\MyDediServer\\Master\\server.ini", MasterServerIniText());
  writer.File("\\MyDediServer\\Master\\modoverrides.lua", LastModOverrides);
  writer.Folder("\\MyDediServer\\Caves");
  writer.File("\\MyDediServer\\Caves\\modoverrides.lua", LastModOverrides);
  writer.File("\\MyDediServer\\Caves\\server.ini", CavesServerIniText());
  writer.File("\\MyDediServer\\Caves\\worldgenoverride.lua", CavesWorldgenOverrideText());
  return writer.AllWritten();
}
