// The world's options on the command line: the lines the world command prints, and the values
// each --world sets, checked against the options the game's scripts define.
#pragma once

#include <vector>

#include "cli/options.h"
#include "cluster/cluster_form.h"
#include "cluster/remembered_cluster.h"
#include "lua/lua_data.h"
#include "world/world_option.h"

// One line per option: name, label, kind (worldgen or settings), group, current value and
// default (as the server applies them with the remembered cluster's files), then each choice as
// data=label, tab-separated; values as Lua literals, texts on one line.
Text WorldLines(const std::vector<WorldOption>& options, const RememberedWorld& world);

// Sets the form's world values of each shard a setting names, each setting in turn. The first
// setting that names no option or value gives the error, naming what it may be; empty when all
// are set.
Text SetWorldValues(const std::vector<WorldSetting>& settings, const WorldOptions& options,
                    ClusterForm& form);
