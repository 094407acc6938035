#include "cluster/generate.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "cluster/cluster_key.h"
#include "cluster/cluster_texts.h"
#include "cluster/cluster_writer.h"
#include "cluster/game_ini.h"
#include "cluster/server_mods_setup.h"
#include "platform/files.h"
#include "platform/folder_copy.h"
#include "platform/folder_lock.h"
#include "platform/game_folders.h"
#include "platform/program_folders.h"
#include "platform/staging.h"

namespace {

struct ModCopy {
  Text source;
  Text destination;
  FolderRelation relation;
};

// Each ticked mod from its own folder (the client's mods folder or Steam's Workshop content) to
// the server's mods folder under its key.
std::vector<ModCopy> ModCopies(const GenerateRequest& request) {
  const Text serverMods = request.serverRoot + "\\mods";
  std::vector<ModCopy> copies;
  for (const Text& key : request.form.modKeys) {
    const auto listed = std::find_if(request.listedMods.begin(), request.listedMods.end(),
                                     [&](const ListedMod& mod) { return mod.key == key; });
    const Text source =
        listed != request.listedMods.end() ? listed->folder : request.clientRoot + "\\mods\\" + key;
    const Text destination = serverMods + "\\" + key;
    copies.push_back({source, destination, RelationOf(destination, source)});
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
// and puts them in place together: every mod, or, when one fails or the copies are stopped, none
// (what was already put in place is put back). False when stopped.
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
  // A plan that cannot be carried out (a file too long for the game, a folder in the way) stops
  // the generation before anything is copied.
  for (const CopyPlan& plan : plans) {
    report.failedItems.insert(report.failedItems.end(), plan.failed.begin(), plan.failed.end());
  }
  if (!report.failedItems.empty()) return true;
  GenerateProgress progress;
  for (const CopyPlan& plan : plans) {
    progress.filesTotal += static_cast<std::int64_t>(plan.files.size());
    progress.bytesTotal += plan.bytes;
  }
  if (onProgress && !onProgress(progress)) return false;

  // One staging per mod, so the threads share nothing but the progress and the first failure.
  std::vector<FileStaging> stagings(copies.size());
  std::vector<std::vector<FileFailure>> failures(copies.size());
  std::mutex progressMutex;
  std::atomic<bool> stopped{false}, failed{false};
  ForEachInParallel(copies.size(), [&](size_t i) {
    if (failed) return;  // nothing staged now would be put in place
    const Text mod = copies[i].destination.substr(copies[i].destination.rfind('\\') + 1);
    const bool staged =
        StageCopyPlan(plans[i], stagings[i], failures[i], [&](const PlannedFile& file) {
          const std::lock_guard<std::mutex> lock(progressMutex);
          if (stopped || failed) return false;
          progress.mod = mod;
          if (onProgress && !onProgress(progress)) {
            stopped = true;
            return false;
          }
          ++progress.filesDone;
          progress.bytesDone += file.size;
          return true;
        });
    if (!staged && !failures[i].empty()) failed = true;
  });
  if (stopped) return false;
  for (const std::vector<FileFailure>& mod : failures) {
    report.failedItems.insert(report.failedItems.end(), mod.begin(), mod.end());
  }
  if (!report.failedItems.empty()) return true;  // the staged files go with the stagings

  // Mod by mod; a mod that cannot be put in place puts back itself and every mod before it. A
  // scanner that holds a new file is waited for, and the progress says so meanwhile.
  for (size_t i = 0; i < stagings.size(); ++i) {
    progress.mod = copies[i].destination.substr(copies[i].destination.rfind('\\') + 1);
    const auto waiting = [&](bool waits) {
      progress.waitingForScanner = waits;
      if (onProgress) onProgress(progress);
    };
    if (stagings[i].PutInPlace(report.failedItems, report.notRestored, waiting)) continue;
    for (size_t done = i; done-- > 0;) stagings[done].PutBack(report.notRestored);
    return true;
  }
  for (size_t i = 0; i < stagings.size(); ++i) {
    stagings[i].Finish();
    report.copiedMods.push_back(copies[i].destination);
  }
  return true;
}

// The owner's files the generation wrote whole in place of editing them, into the report.
void NoteRewritten(const std::vector<ClusterFile>& files, const Text& cluster,
                   GenerateReport& report) {
  for (const ClusterFile& file : files) {
    if (file.rewritten) report.rewrittenFiles.push_back(cluster + "\\" + file.relativePath);
  }
}

// Every place the generation writes, checked before anything is written: None, or the first
// that cannot be written, and why.
FileFailure PlacesCheck(const GenerateRequest& request, const std::vector<ModCopy>& copies,
                        const Text& localCluster, bool setupWritten) {
  std::vector<Text> places;
  const bool modsCopied = std::any_of(copies.begin(), copies.end(), [](const ModCopy& copy) {
    return copy.relation != FolderRelation::Same;
  });
  if (modsCopied || setupWritten) places.push_back(request.serverRoot + "\\mods");
  places.push_back(localCluster);
  if (request.serverCopy && !request.serverCluster.empty()) {
    places.push_back(request.serverCluster);
  }
  for (const Text& place : places) {
    const FileFailure check = WritableFolderCheck(place);
    if (check.fault != FileFault::None) return check;
  }
  return {Text(), FileFault::None};
}

// The server's dedicated_server_mods_setup.lua with the ticked Workshop mods: what to write, or
// why it stays; a file that cannot be read stops the generation (the server would not start).
ServerModsSetupEdit ServerModsSetupOf(const GenerateRequest& request, const Text& path,
                                      LuaJobClient& reader, GenerateReport& report) {
  Bytes bytes;
  FileFault fault;
  const FileRead read = ReadFileIfThere(path, bytes, &fault);
  if (read == FileRead::Unreadable) {
    report.unreadable = UnreadableFile{path, UnreadableCause::CannotOpen, Text(), fault};
    return {SetupEditOutcome::Unreadable, {}, {}};
  }
  std::optional<Bytes> file;
  if (read == FileRead::Read) file = std::move(bytes);
  ServerModsSetupEdit edit = EditServerModsSetup(file, WorkshopIdsOf(request.form.modKeys), reader);
  if (edit.outcome == SetupEditOutcome::Unreadable) {
    report.unreadable =
        UnreadableFile{path, edit.run.cause, edit.run.luaError, edit.run.readerFault};
  } else if (edit.outcome == SetupEditOutcome::NotPlain) {
    report.serverModsSetupUntouched = path;
  }
  return edit;
}

// Whether writing the files would change anything in the cluster folder.
bool ChangesAny(const std::vector<ClusterFile>& files, const Text& cluster) {
  return std::any_of(files.begin(), files.end(), [&](const ClusterFile& file) {
    Bytes bytes;
    return ReadFileIfThere(cluster + "\\" + file.relativePath, bytes) != FileRead::Read ||
           bytes.data != file.bytes.data;
  });
}

}  // namespace

std::vector<RunningShard> RunningClusterShards(const Text& serverRoot) {
  return RunningShards(serverRoot, "MyDediServer");
}

Text ServerClusterFolder(const Text& clientRoot) {
  const Text clusters = platform::ServerClustersFolder(platform::EditionOf(clientRoot));
  return clusters.empty() ? Text() : clusters + "\\MyDediServer";
}

Text LocalClusterFolder(const Text& runFolder) {
  return runFolder + "\\MyDediServer";
}

bool Succeeded(const GenerateReport& report) {
  switch (report.outcome) {
    case GenerateOutcome::ServerCopyWritten:
    case GenerateOutcome::KeptLocal:
    case GenerateOutcome::NoServerFolder:
      return true;
    default:
      return false;
  }
}

GenerateReport Generate(const GenerateRequest& request) {
  GenerateReport report;
  report.localCluster = LocalClusterFolder(request.runFolder);
  // A running server writes its world's settings back at every save, and its lists of players
  // from memory: what a generation wrote now would be undone.
  if (request.runningShards) report.runningShards = request.runningShards(request.serverRoot);
  if (!report.runningShards.empty()) {
    report.outcome = GenerateOutcome::ServerRunning;
    return report;
  }
  // A form text that would break its line, or no cluster key: nothing is touched.
  report.invalidField = FieldWithLineBreakOrControl(request.form);
  if (report.invalidField) {
    report.outcome = GenerateOutcome::InvalidFormValue;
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
  // A lock file that another program holds, or that cannot be made, is no other generation: the
  // user is told which file and why.
  if (!lock.Taken()) {
    report.outcome = GenerateOutcome::Failed;
    report.failedItems.push_back(lock.Problem());
    return report;
  }

  // What the owner set in each cluster folder stays; a file that cannot be read stops everything.
  const bool toServer = request.serverCopy && !request.serverCluster.empty();
  // The program's own folder may be the server's cluster folder itself.
  const bool serverIsLocal =
      !request.serverCluster.empty() &&
      RelationOf(request.serverCluster, report.localCluster) == FolderRelation::Same;
  // One reading process runs every Lua file of the generation.
  LuaJobClient reader(request.reader);
  OwnerClusterRead local = ReadOwnerCluster(report.localCluster, reader);
  // The server's copy is read also when it is not written: its key is the one the server runs.
  OwnerClusterRead server;
  if (!request.serverCluster.empty() && !serverIsLocal) {
    server = ReadOwnerCluster(request.serverCluster, reader);
  }
  report.unreadable = local.unreadable ? local.unreadable
                      : toServer       ? server.unreadable
                                       : std::nullopt;
  const Text setupPath = request.serverRoot + "\\mods\\" + kServerModsSetupName;
  ServerModsSetupEdit setup;
  if (!report.unreadable && request.serverModsSetup) {
    setup = ServerModsSetupOf(request, setupPath, reader, report);
  }
  if (report.unreadable) {
    report.outcome = GenerateOutcome::UnreadableFile;
    return report;
  }
  const bool setupWritten = setup.outcome == SetupEditOutcome::Edited;
  // The key: the setting's, else the cluster the owner runs keeps its own, else a fresh one.
  Text key = request.clusterKey;
  for (const OwnerCluster* owner : {&server.files, &local.files}) {
    const OwnerFileContent& ini = owner->File("cluster.ini");
    if (key.empty() && ini.present) key = GameIniValue(ini.ini, "SHARD", "cluster_key");
  }
  if (key.empty()) key = FreshClusterKey(request.randomSource);
  if (key.empty()) {
    report.outcome = GenerateOutcome::NoClusterKey;
    return report;
  }

  // A copy into its own source would never end; it is refused before anything is written.
  const std::vector<ModCopy> copies = ModCopies(request);
  for (const ModCopy& copy : copies) {
    if (copy.relation == FolderRelation::Inside) {
      report.failedItems.push_back({copy.destination, FileFault::IntoItself});
    }
  }
  report.outcome = GenerateOutcome::Failed;
  if (!report.failedItems.empty()) return report;
  // A place that cannot be written (Program Files, a protected documents folder, a file in the
  // way) is found before the first copy, not after the mods.
  const FileFailure places = PlacesCheck(request, copies, report.localCluster, setupWritten);
  if (places.fault != FileFault::None) {
    report.failedItems.push_back(places);
    return report;
  }

  const std::vector<ClusterFile> files = ClusterFiles(request.form, key, request.listedMods,
                                                      request.worldOptions, local.files, reader);
  std::vector<ClusterFile> serverFiles;
  if (toServer && !serverIsLocal) {
    serverFiles = ClusterFiles(request.form, key, request.listedMods, request.worldOptions,
                               server.files, reader);
  }
  // The world is what the owner can least afford to lose: a change to a cluster that has one is
  // backed up first, and without a backup nothing is changed.
  if (toServer && !request.backupsFolder.empty() && HasWorld(request.serverCluster) &&
      ChangesAny(serverIsLocal ? files : serverFiles, request.serverCluster)) {
    BackupRequest backup;
    backup.serverRoot = request.serverRoot;
    backup.cluster = request.serverCluster;
    backup.backupsFolder = request.backupsFolder;
    backup.kept = request.keptBackups;
    backup.runningShards = [](const Text&) { return std::vector<RunningShard>(); };  // checked
    report.backup = MakeBackup(backup);
    if (report.backup->outcome == BackupOutcome::Failed) {
      report.outcome = GenerateOutcome::BackupFailed;
      return report;
    }
  }

  // Each step runs only when the one before it succeeded, so a failure leaves every later place
  // as it was.
  if (!CopyMods(copies, request.onProgress, report)) {
    report.outcome = GenerateOutcome::Cancelled;
    return report;
  }
  if (!report.failedItems.empty()) return report;
  if (setupWritten) {
    FileStaging staging;
    const FileFault staged = staging.StageBytes(setupPath, setup.bytes);
    if (staged != FileFault::None) {
      report.failedItems.push_back({setupPath, staged});
      return report;
    }
    if (!staging.Commit(&report.failedItems, &report.notRestored)) return report;
  }
  ClusterFolderResult written = WriteClusterFiles(files, report.localCluster);
  report.failedItems = std::move(written.failed);
  report.notRestored = std::move(written.notRestored);
  if (!report.failedItems.empty()) return report;
  NoteRewritten(files, report.localCluster, report);

  if (!request.serverCopy) {
    report.outcome = GenerateOutcome::KeptLocal;
  } else if (request.serverCluster.empty()) {
    report.outcome = GenerateOutcome::NoServerFolder;
  } else {
    report.serverCluster = request.serverCluster;
    if (!serverIsLocal) {
      ClusterFolderResult written = WriteClusterFiles(serverFiles, request.serverCluster);
      report.failedItems = std::move(written.failed);
      report.notRestored = std::move(written.notRestored);
      if (report.failedItems.empty()) NoteRewritten(serverFiles, request.serverCluster, report);
    }
    report.outcome = report.failedItems.empty() ? GenerateOutcome::ServerCopyWritten
                                                : GenerateOutcome::ServerCopyFailed;
  }
  return report;
}
