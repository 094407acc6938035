// The world's options on the command line: the values each --world sets, checked against the
// options the game's scripts define.
#pragma once

#include <vector>

#include "cli/options.h"
#include "cluster/cluster_form.h"
#include "world/world_option.h"

// Sets the form's world values of each shard a setting names, each setting in turn. The first
// setting that names no option or value gives the error, naming what it may be; empty when all
// are set.
Text SetWorldValues(const std::vector<WorldSetting>& settings, const WorldOptions& options,
                    ClusterForm& form);
