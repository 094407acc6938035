// What the user is told after a generation, one text per message box, in order. The window shows
// them; the command line prints them.
#pragma once

#include <vector>

#include "cluster/generate.h"
#include "platform/run_account.h"

std::vector<Text> GenerateMessages(const GenerateReport& report);
// Which shards of the cluster the server runs, each with its process id.
Text RunningShardsText(const std::vector<RunningShard>& shards);
// Which file of the owner's cluster cannot be read, why, and what to do.
Text UnreadableFileMessage(const UnreadableFile& file);
// The failed items under the reasons they failed for, each line begun by a line end.
Text FailuresByReason(const std::vector<FileFailure>& items);
// The reason a file or folder failed, in the user's words, with what to do about it.
Text FaultText(FileFault fault);
// The warning before a generation copies the cluster into the documents (home) folder of an account
// that is not the desktop's, as an elevated run as another user does: where it goes, and that the
// desktop user's server does not look there.
Text OtherAccountWarning(const platform::RunAccount& account, const Text& serverCluster);
// One line on how far the mod copies are: the mod, the files and the megabytes done of all.
Text GenerateProgressText(const GenerateProgress& progress);
