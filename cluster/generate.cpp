#include "cluster/generate.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "cluster/cluster_key.h"
#include "cluster/cluster_texts.h"
#include "cluster/cluster_writer.h"
#include "platform/files.h"
#include "platform/folder_copy.h"
#include "platform/folder_lock.h"
#include "platform/program_folders.h"
#include "platform/user_paths.h"

namespace {

struct ModCopy {
  Text source;
  Text destination;
  FolderRelation relation;
};

std::vector<ModCopy> ModCopies(const GenerateRequest& request) {
  const Text clientMods = request.clientRoot + "\\mods";
  const Text serverMods = request.serverRoot + "\\mods";
  std::vector<Text> names;
  const TextArray& mods = request.settings.ModKeys;
  for (int i = 1; i <= mods.Count(); ++i) names.push_back(mods.Item(i));
  const std::vector<FolderRelation> relations = RelationsOf(serverMods, clientMods, names);
  std::vector<ModCopy> copies;
  for (size_t i = 0; i < names.size(); ++i) {
    copies.push_back({clientMods + "\\" + names[i], serverMods + "\\" + names[i], relations[i]});
  }
  return copies;
}

// Runs the work for every index below count on a few threads, each taking the next index: the
// mod copies spend their time waiting on the file system, and a second core halves that.
void ForEachInParallel(size_t count, const std::function<void(size_t)>& work) {
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::atomic<size_t> next{0};
  const auto run = [&] {
    for (size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads && t < count; ++t) helpers.emplace_back(run);
  run();
  for (std::thread& helper : helpers) helper.join();
}

// Plans every ticked mod's copy (the count the progress shows), stages the new and changed files,
// and puts them in place together; none when one fails or the copies are stopped. False when
// stopped.
bool CopyMods(const std::vector<ModCopy>& copies,
              const std::function<bool(const GenerateProgress&)>& onProgress,
              GenerateReport& report) {
  std::vector<CopyPlan> plans(copies.size());
  ForEachInParallel(copies.size(), [&](size_t i) {
    // A mod copied onto itself (client and server roots the same) is there already.
    if (copies[i].relation != FolderRelation::Same) {
      plans[i] = PlanFolderCopy(copies[i].source, copies[i].destination);
    }
  });
  GenerateProgress progress;
  for (const CopyPlan& plan : plans) {
    progress.filesTotal += static_cast<std::int64_t>(plan.files.size());
    progress.bytesTotal += plan.bytes;
  }
  if (onProgress && !onProgress(progress)) return false;

  // One staging per mod, so the threads share nothing but the progress.
  std::vector<FileStaging> stagings(copies.size());
  std::vector<char> staged(copies.size(), 0);
  std::mutex progressMutex;
  std::atomic<bool> stopped{false};
  ForEachInParallel(copies.size(), [&](size_t i) {
    const Text mod = copies[i].destination.substr(copies[i].destination.rfind('\\') + 1);
    std::vector<Text> failed;
    staged[i] = StageCopyPlan(plans[i], stagings[i], failed, [&](const PlannedFile& file) {
      const std::lock_guard<std::mutex> lock(progressMutex);
      if (stopped) return false;
      progress.mod = mod;
      if (onProgress && !onProgress(progress)) {
        stopped = true;
        return false;
      }
      ++progress.filesDone;
      progress.bytesDone += file.size;
      return true;
    });
  });
  if (stopped) return false;
  for (size_t i = 0; i < copies.size(); ++i) {
    (staged[i] ? report.copiedMods : report.failedItems).push_back(copies[i].destination);
  }
  if (!report.failedItems.empty()) {
    report.copiedMods.clear();
    return true;  // the staged files go with the stagings
  }
  for (FileStaging& staging : stagings) staging.Commit(&report.failedItems);
  return true;
}

}  // namespace

Text DocumentsClusterFolder() {
  const Text clusters = platform::ServerClustersFolder();
  return clusters.empty() ? Text() : clusters + "\\MyDediServer";
}

bool Succeeded(const GenerateReport& report) {
  switch (report.outcome) {
    case GenerateOutcome::CopiedToDocuments:
    case GenerateOutcome::KeptLocal:
    case GenerateOutcome::NoDocumentsFolder:
      return true;
    default:
      return false;
  }
}

GenerateReport Generate(const GenerateRequest& request) {
  GenerateReport report;
  report.localCluster = request.runFolder + "\\MyDediServer";
  // A form text that would break its line, or no cluster key: nothing is touched.
  report.invalidField = FieldWithLineBreakOrControl(request.settings);
  if (report.invalidField) {
    report.outcome = GenerateOutcome::InvalidFormValue;
    return report;
  }
  const Text key =
      request.clusterKey.empty() ? FreshClusterKey(request.randomSource) : request.clusterKey;
  if (key.empty()) {
    report.outcome = GenerateOutcome::NoClusterKey;
    return report;
  }

  // One generation at a time in a run folder: a second one changes nothing. The lock lies in
  // the folder, which a first generation makes.
  platform::MakeProgramFolder(request.runFolder);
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
