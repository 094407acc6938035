#include "cluster/generate.h"

#include "cluster/cluster_key.h"
#include "cluster/cluster_texts.h"
#include "cluster/cluster_writer.h"
#include "platform/files.h"
#include "platform/folder_copy.h"
#include "platform/folder_lock.h"
#include "platform/user_paths.h"

namespace {

struct ModCopy {
  Text source;
  Text destination;
  FolderRelation relation;
};

std::vector<ModCopy> ModCopies(const GenerateRequest& request) {
  std::vector<ModCopy> copies;
  const TextArray& mods = request.settings.ModKeys;
  for (int i = 1; i <= mods.Count(); ++i) {
    const Text source = request.clientRoot + "\\mods\\" + mods.Item(i);
    const Text destination = request.serverRoot + "\\mods\\" + mods.Item(i);
    copies.push_back({source, destination, RelationOf(destination, source)});
  }
  return copies;
}

// Plans every ticked mod's copy (the count the progress shows), stages the new and changed files,
// and puts them in place together; none when one fails or the copies are stopped. False when
// stopped.
bool CopyMods(const std::vector<ModCopy>& copies,
              const std::function<bool(const GenerateProgress&)>& onProgress,
              GenerateReport& report) {
  std::vector<CopyPlan> plans;
  GenerateProgress progress;
  for (const ModCopy& copy : copies) {
    // A mod copied onto itself (client and server roots the same) is there already.
    plans.push_back(copy.relation == FolderRelation::Same
                        ? CopyPlan()
                        : PlanFolderCopy(copy.source, copy.destination));
    progress.filesTotal += static_cast<std::int64_t>(plans.back().files.size());
    progress.bytesTotal += plans.back().bytes;
  }
  if (onProgress && !onProgress(progress)) return false;
  FileStaging staging;
  for (size_t i = 0; i < copies.size(); ++i) {
    progress.mod = copies[i].destination.substr(copies[i].destination.rfind('\\') + 1);
    bool stopped = false;
    std::vector<Text> failed;
    const bool staged = StageCopyPlan(plans[i], staging, failed, [&](const PlannedFile& file) {
      if (onProgress && !onProgress(progress)) {
        stopped = true;
        return false;
      }
      ++progress.filesDone;
      progress.bytesDone += file.size;
      return true;
    });
    if (stopped) return false;
    if (staged) {
      report.copiedMods.push_back(copies[i].destination);
    } else {
      report.failedItems.push_back(copies[i].destination);
    }
  }
  if (!report.failedItems.empty()) {
    report.copiedMods.clear();
    return true;  // the staged files go with the staging
  }
  staging.Commit(&report.failedItems);
  return true;
}

}  // namespace

Text DocumentsClusterFolder() {
  const Text clusters = platform::ServerClustersFolder();
  return clusters.empty() ? Text() : clusters + "\\MyDediServer";
}

bool Succeeded(const GenerateReport& report) {
  return report.outcome != GenerateOutcome::Failed &&
         report.outcome != GenerateOutcome::DocumentsCopyFailed &&
         report.outcome != GenerateOutcome::Busy && report.outcome != GenerateOutcome::Cancelled;
}

GenerateReport Generate(const GenerateRequest& request) {
  GenerateReport report;
  report.localCluster = request.runFolder + "\\MyDediServer";
  // One generation at a time in a run folder: a second one changes nothing.
  const FolderLock lock(request.runFolder);
  if (lock.HeldElsewhere()) {
    report.outcome = GenerateOutcome::Busy;
    return report;
  }

  // A copy into its own source would never end; it is refused before anything is written.
  const std::vector<ModCopy> copies = ModCopies(request);
  for (const ModCopy& copy : copies) {
    if (copy.relation == FolderRelation::Inside) {
      report.failedItems.push_back(copy.destination);
    }
  }
  report.outcome = GenerateOutcome::Failed;
  if (!report.failedItems.empty()) return report;

  // Each step runs only when the one before it succeeded, so a failure leaves every later place
  // as it was.
  if (!CopyMods(copies, request.onProgress, report)) {
    report.outcome = GenerateOutcome::Cancelled;
    return report;
  }
  if (!report.failedItems.empty()) return report;
  const Text key = request.clusterKey.empty() ? FreshClusterKey() : request.clusterKey;
  const std::vector<ClusterFile> files = ClusterFiles(request.settings, key);
  report.modOverrides = BuildModOverrides(request.settings.ModKeys);
  report.failedItems = WriteClusterFiles(files, report.localCluster).failedPaths;
  if (!report.failedItems.empty()) return report;

  if (!request.copyToDocuments) {
    report.outcome = GenerateOutcome::KeptLocal;
  } else if (request.documentsCluster.empty()) {
    report.outcome = GenerateOutcome::NoDocumentsFolder;
  } else {
    report.documentsCluster = request.documentsCluster;
    // The program's own folder may be the documents cluster itself.
    const bool same =
        RelationOf(request.documentsCluster, report.localCluster) == FolderRelation::Same;
    report.outcome = same || WriteClusterFiles(files, request.documentsCluster).AllWritten()
                         ? GenerateOutcome::CopiedToDocuments
                         : GenerateOutcome::DocumentsCopyFailed;
  }
  return report;
}
