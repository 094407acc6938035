#include "cluster/generate.h"

#include "cluster/cluster_key.h"
#include "cluster/cluster_writer.h"
#include "platform/files.h"

Text DocumentsClusterFolder() {
  const Text documents = SpecialFolder(1);
  return documents.empty() ? Text() : documents + "Klei\\DoNotStarveTogetherRail\\MyDediServer";
}

bool Succeeded(const GenerateReport& report) {
  return report.outcome != GenerateOutcome::Failed &&
         report.outcome != GenerateOutcome::DocumentsCopyFailed;
}

GenerateReport Generate(const GenerateRequest& request) {
  GenerateReport report;
  const TextArray& mods = request.settings.ModKeys;
  for (int i = 1; i <= mods.Count(); ++i) {
    const Text destination = request.serverRoot + "\\mods\\" + mods.Item(i);
    if (CopyFolder(request.clientRoot + "\\mods\\" + mods.Item(i), destination)) {
      report.copiedMods.push_back(destination);
    } else {
      report.failedItems.push_back(destination);
    }
  }

  const Text key = request.clusterKey.empty() ? FreshClusterKey() : request.clusterKey;
  ClusterFolderResult written = WriteClusterFolder(request.settings, key, request.runFolder);
  report.modOverrides = std::move(written.modOverrides);
  report.failedItems.insert(report.failedItems.end(), written.failedPaths.begin(),
                            written.failedPaths.end());
  report.localCluster = request.runFolder + "\\MyDediServer";

  // A broken cluster must not replace a good copy in the documents folder.
  if (!report.failedItems.empty()) {
    report.outcome = GenerateOutcome::Failed;
  } else if (!request.copyToDocuments) {
    report.outcome = GenerateOutcome::KeptLocal;
  } else if (request.documentsCluster.empty()) {
    report.outcome = GenerateOutcome::NoDocumentsFolder;
  } else {
    report.documentsCluster = request.documentsCluster;
    report.outcome = CopyFolder(report.localCluster, request.documentsCluster)
                         ? GenerateOutcome::CopiedToDocuments
                         : GenerateOutcome::DocumentsCopyFailed;
  }
  return report;
}
