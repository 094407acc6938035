// The exact texts of the cluster files, in code page 936. The writer converts them to UTF-8.
#pragma once

#include <cstdint>
#include <vector>

#include "cluster/cluster_settings.h"
#include "core/text.h"

// The cluster.ini template with its seven placeholders; the last line carries the key.
Text ClusterIniTemplate(const Text& clusterKey);
// The mode word of cluster.ini for a mode number (0 while no radio was clicked).
Text GameModeWord(std::int32_t gameMode);
// cluster.ini from the form values of the settings (not the mod keys); each placeholder is
// replaced once, values are never searched.
Text BuildClusterIni(const ClusterSettings& settings, const Text& clusterKey);
// The player counts of the form's drop-down list, in its order.
const std::vector<Text>& PlayerCountItems();
// modoverrides.lua with one entry per key; keys are written as escaped Lua strings.
Text BuildModOverrides(const TextArray& keys);

const Text& MasterServerIniText();
const Text& CavesServerIniText();
const Text& CavesWorldgenOverrideText();
