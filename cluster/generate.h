// The generate command as data: a request (the form, the ticked mods, the folders, the key) in, a
// report (what was copied and written, what failed, where the cluster went) out. It shows nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "cluster/cluster_key.h"
#include "cluster/cluster_settings.h"
#include "cluster/form_values.h"
#include "core/text.h"

// How far the mod copies are: the mod being copied, and the files and bytes staged of all that
// the generation copies (unchanged files are not counted).
struct GenerateProgress {
  Text mod;
  std::int64_t filesDone = 0;
  std::int64_t filesTotal = 0;
  std::uint64_t bytesDone = 0;
  std::uint64_t bytesTotal = 0;
};

struct GenerateRequest {
  // The form; its ModKeys are the ticked mods' folder names, copied from the client's mods folder
  // to the server's and enabled in modoverrides.lua.
  ClusterSettings settings;
  Text clientRoot;
  Text serverRoot;
  // The cluster is written to runFolder + "\MyDediServer"; the folder is made when missing.
  Text runFolder;
  // The ClusterKey setting; empty: a fresh key for this generation, from the random source.
  Text clusterKey;
  RandomSource randomSource = platform::SecureRandomBytes;
  // Off: the cluster stays in the run folder only.
  bool copyToDocuments = true;
  // The documents copy's folder; empty when the documents folder cannot be found.
  Text documentsCluster;
  // Called on the generation's thread once the copies are counted and before each file is
  // copied; false stops the copies there, and nothing is written.
  std::function<bool(const GenerateProgress&)> onProgress;
};

enum class GenerateOutcome {
  CopiedToDocuments,    // everything written, and the cluster copied into the documents folder
  KeptLocal,            // everything written; no documents copy was wanted
  NoDocumentsFolder,    // everything written; the documents folder cannot be found
  Failed,               // a mod copy, folder or file failed; nothing after it was written
  DocumentsCopyFailed,  // everything written, but the documents copy failed and left it as it was
  Busy,                 // another generation holds the run folder; nothing was done
  Cancelled,            // stopped during the mod copies; nothing was written
  InvalidFormValue,     // a form text holds a line end or control character; nothing was done
  NoClusterKey,         // the random source gave no fresh cluster key; nothing was done
};

struct GenerateReport {
  GenerateOutcome outcome = GenerateOutcome::Failed;
  std::vector<Text> copiedMods;           // the server's mod folders that were copied, in order
  std::vector<Text> failedItems;          // every mod folder, folder or file that failed, in order
  Text localCluster;                      // runFolder + "\MyDediServer"
  Text documentsCluster;                  // the documents copy's folder, when one was tried
  Text modOverrides;                      // the modoverrides.lua text of this generation
  std::optional<FormField> invalidField;  // the field that was refused (InvalidFormValue)
};

// Where the cluster is copied for the dedicated server: "MyDediServer" in the folder where the
// system's server keeps its clusters (Windows: "Klei\DoNotStarveTogetherRail\MyDediServer" in
// the documents folder; Linux: "~/.klei/DoNotStarveTogether/MyDediServer"); empty when the user's
// folder it lies in cannot be found.
Text DocumentsClusterFolder();

// True when every step succeeded.
bool Succeeded(const GenerateReport& report);

// Copies the ticked mods into the server's mods folder, writes the cluster folder, and copies it
// into the documents folder. Each step is written whole or not at all, and runs only when the one
// before it succeeded; a file there is always the old one or the new one. One generation at a
// time per run folder.
// A form text that cannot be written, or no cluster key, stops it before anything is done.
GenerateReport Generate(const GenerateRequest& request);
