// Which shards of a cluster the dedicated server runs now, told from the machine's processes: a
// process of the server's own executable (bin or bin64 under the server's root) whose command
// line names the cluster. The server is never contacted.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"
#include "platform/process_list.h"

struct RunningShard {
  // As the command line gives it ("Master", "Caves"); empty when the command line could not be
  // read, so the process is taken to run the cluster without telling which shard.
  Text shard;
  std::uint32_t processId = 0;
  bool operator==(const RunningShard&) const = default;
};

// The shards of the cluster that processes of the server under the root run, in the order of the
// processes. The root may be given in several forms the system takes for the same folder (as
// given, links followed); a process under any of them counts. A server started without -cluster
// runs the game's Cluster_1, and one without -shard its Master. Paths, names and the cluster are
// compared as the system compares file names (ignoring case on Windows).
std::vector<RunningShard> RunningShardsIn(const std::vector<platform::ProcessRow>& processes,
                                          const std::vector<Text>& serverRoots,
                                          const Text& cluster);

// The same over the machine's processes now; none when the root is empty.
std::vector<RunningShard> RunningShards(const Text& serverRoot, const Text& cluster);
