// Writes the cluster folder MyDediServer into the run directory, every file UTF-8 without BOM.
#pragma once

#include <cstdint>

#include "core/text.h"

struct ClusterSettings {
  Text ClusterToken;
  TextArray ModKeys;
  Text ClusterName;
  Text ClusterDescription;
  Text ClusterPassword;
  std::int32_t MaxPlayers = 0;
  bool Pvp = false;
  bool ConsoleEnabled = false;
  std::int32_t GameMode = 0;
};

// The modoverrides.lua text of the latest generation, for the whole run.
extern Text LastModOverrides;

// Writes the three folders and seven files. True when every one of them was written; otherwise
// the paths that failed are appended to failedPaths (when given) and the other steps still run.
bool WriteClusterFolder(const ClusterSettings& settings, const Text& clusterKey,
                        TextArray* failedPaths = nullptr);
