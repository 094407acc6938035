// What the program tells the owner of a shard's last run, in Chinese: the verdict, and for each
// finding what happened and what to do.
#pragma once

#include "core/text.h"
#include "server/server_log.h"

// What the texts can name of the cluster beyond the log.
struct LogPlace {
  Text shard = "Master";      // the shard whose log it is
  Text serverPort;            // its server.ini's server_port; empty when unknown
  Text otherShard = "Caves";  // the other shard
  Text otherServerPort;       // likewise
};

// "started", "starting", "stopped", "failed", "no-log".
const char* LogVerdictWord(LogVerdict verdict);
// "token-invalid", "mod-error", ...
const char* LogFindingWord(LogFindingKind kind);
// The verdict in a sentence, with what is odd about the log (another cluster's, not a log).
Text LogVerdictText(const LogRun& run, const LogPlace& place);
Text LogFindingText(const LogFinding& finding, const LogPlace& place);
