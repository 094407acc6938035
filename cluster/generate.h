// The generate command as data: a request (the form, the ticked mods, the folders, the key) in, a
// report (what was copied and written, what failed, where the cluster went) out. It shows nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "cluster/cluster_form.h"
#include "cluster/cluster_key.h"
#include "cluster/form_values.h"
#include "cluster/owner_cluster.h"
#include "cluster/world_backup.h"
#include "core/text.h"
#include "mods/listed_mod.h"
#include "platform/file_fault.h"
#include "server/running_shards.h"
#include "world/world_option.h"

// How far the mod copies are: the mod being copied, and the files and bytes staged of all that
// the generation copies (unchanged files are not counted).
struct GenerateProgress {
  Text mod;
  std::int64_t filesDone = 0;
  std::int64_t filesTotal = 0;
  std::uint64_t bytesDone = 0;
  std::uint64_t bytesTotal = 0;
  // While the copied files are put in place: another program (a virus scanner) holds a new file
  // of the mod, and the generation waits for it.
  bool waitingForScanner = false;
};

// The shards of MyDediServer that a dedicated server under the root runs now (see RunningShards).
std::vector<RunningShard> RunningClusterShards(const Text& serverRoot);

struct GenerateRequest {
  // The form; its modKeys are the ticked mods' keys, each copied from its source folder
  // to the server's and enabled in modoverrides.lua.
  ClusterForm form;
  // Every mod of the list: an entry of modoverrides.lua for one of them that is not ticked goes;
  // entries of other mods stay. Their options say which values are defaults.
  std::vector<ListedMod> listedMods;
  // The world's options (see LoadWorldOptions): what the form's world values are set against.
  // Needed only when the form sets some.
  WorldOptions worldOptions;
  Text clientRoot;
  Text serverRoot;
  // The cluster is written to runFolder + "\MyDediServer"; the folder is made when missing.
  Text runFolder;
  // The ClusterKey setting; empty: the key of the cluster the owner runs, or else a fresh key from
  // the random source.
  Text clusterKey;
  RandomSource randomSource = platform::SecureRandomBytes;
  // Off: the cluster stays in the run folder only.
  bool serverCopy = true;
  // On: the server's mods\dedicated_server_mods_setup.lua names every ticked Workshop mod, which
  // a Steam edition server then downloads and updates at each start (see server_mods_setup.h).
  bool serverModsSetup = false;
  // The server's cluster folder (see ServerClusterFolder); empty when it cannot be found.
  Text serverCluster;
  // The reading process the owner's Lua files run in (see lua/lua_job_service.h).
  ReaderCommand reader;
  // Called on the generation's thread once the copies are counted and before each file is
  // copied; false stops the copies there, and nothing is written. Once every file is copied it is
  // called again while the files are put in place, when a wait for a scanner begins and ends; no
  // answer stops that, so every mod ends up all old or all new.
  std::function<bool(const GenerateProgress&)> onProgress;
  // Where the server's copy is backed up before a generation changes it while it has a world;
  // empty: no backup (for owners who keep their own).
  Text backupsFolder;
  int keptBackups = kDefaultKeptBackups;
  // Asked before anything else with serverRoot: the shards of the cluster a server runs now. A
  // running server writes its world's settings back at every save, so a generation then does
  // nothing.
  std::function<std::vector<RunningShard>(const Text& serverRoot)> runningShards =
      RunningClusterShards;
};

enum class GenerateOutcome {
  ServerCopyWritten,  // everything written, and the cluster copied to the server's cluster folder
  KeptLocal,          // everything written; no server copy was wanted
  NoServerFolder,     // everything written; the server's cluster folder cannot be found
  Failed,             // a place, mod copy, folder or file failed; nothing after it was written
  ServerCopyFailed,   // everything written, but the server copy failed and left it as it was
  Busy,               // another generation holds the run folder; nothing was done
  Cancelled,          // stopped during the mod copies; nothing was written
  InvalidFormValue,   // a form text holds a line end or control character; nothing was done
  NoClusterKey,       // the random source gave no fresh cluster key; nothing was done
  UnreadableFile,     // a file of the owner's cannot be read as the game reads it; nothing was done
  ServerRunning,      // a dedicated server runs the cluster; nothing was done
  BackupFailed,       // the backup before the changes could not be made; nothing was written
};

struct GenerateReport {
  GenerateOutcome outcome = GenerateOutcome::Failed;
  std::vector<Text> copiedMods;  // the server's mod folders that were copied, in order
  // Every place, folder or file that failed, in order, each with the reason: the run folder's lock
  // file first when it could be neither taken nor found held by another generation.
  std::vector<FileFailure> failedItems;
  // The files that a failure could not put back as they were: what they stand for (a mod, the
  // cluster) is left part old and part new.
  std::vector<FileFailure> notRestored;
  Text localCluster;                         // runFolder + "\MyDediServer"
  Text serverCluster;                        // the server copy's folder, when one was tried
  std::optional<FormField> invalidField;     // the field that was refused (InvalidFormValue)
  std::optional<UnreadableFile> unreadable;  // the file that was (UnreadableFile)
  std::vector<RunningShard> runningShards;   // what the server runs (ServerRunning)
  std::optional<BackupReport> backup;        // the backup made before the changes, or tried
  // The owner's Lua files (modoverrides.lua, worldgenoverride.lua) of each copy that could not be
  // edited in place and were written whole, without the owner's comments and layout, in order.
  std::vector<Text> rewrittenFiles;
  // The server's dedicated_server_mods_setup.lua when it is more than plain calls and was left as
  // it is, without the ticked mods' lines; empty otherwise.
  Text serverModsSetupUntouched;
};

// The server's cluster folder, where the cluster is copied for the dedicated server of the
// client's edition: "MyDediServer" in the folder where that server keeps its clusters (Windows:
// "Klei\DoNotStarveTogetherRail\MyDediServer" in the documents folder for WeGame's edition,
// "Klei\DoNotStarveTogether\MyDediServer" for Steam's; Linux:
// "~/.klei/DoNotStarveTogether/MyDediServer"); empty when the user's folder it lies in cannot be
// found.
Text ServerClusterFolder(const Text& clientRoot);

// The cluster folder beside the program: runFolder + "\MyDediServer".
Text LocalClusterFolder(const Text& runFolder);

// True when every step succeeded.
bool Succeeded(const GenerateReport& report);

// Copies the ticked mods into the server's mods folder, writes the cluster folder, and copies it
// to the server's cluster folder; in each cluster folder, what the owner set and the form does not
// stays. Every place it writes is checked first, and nothing is done unless each can be written.
// Each step is written whole or not at all (what a failure finds already in place is put back),
// and runs only when the one before it succeeded; a file there is always the old one or the new
// one. One generation at a time per run folder. A server that runs the cluster, a form text that
// cannot be written, no cluster key, or a file of the owner's that cannot be read stops it before
// anything is done.
GenerateReport Generate(const GenerateRequest& request);
