// What a mod needs beside it: its modinfo.lua's mod_dependencies, a list of tables that each name
// one mod, by its Workshop name (workshop = "workshop-<id>"), by folder names (["folder"] = false)
// or by the names mods show (["Name"] = true); any of them that is installed satisfies it.
#pragma once

#include <optional>
#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"
#include "mods/listed_mod.h"

// The dependencies in mod_dependencies' value; problem says why it is not a list of tables (what
// could be read still counts). Nil gives none.
std::vector<ModDependency> DependenciesOf(const LuaData& value, Text& problem);

// The listed mod that satisfies the dependency: its Workshop mod, else a mod of one of its
// folders, else one showing one of its names; none when none is installed.
std::optional<size_t> InstalledDependency(const std::vector<ListedMod>& mods,
                                          const ModDependency& dependency);
// How the dependency is named to the owner: its Workshop name, else its first folder or name.
Text DependencyLabel(const ModDependency& dependency);

struct TickedWithDependencies {
  std::vector<Text> added;    // keys of installed dependencies ticked for the ticked mods
  std::vector<Text> missing;  // "<mod>：<dependency>" for each that is not installed
};

// What the owner is told before a generation: the dependencies the ticks brought along, those not
// installed, and the ticked mods whose mod_dependencies could not be read; empty when none. A
// warning: the generation goes on.
Text DependencyNotice(const std::vector<ListedMod>& mods, const std::vector<Text>& keys,
                      const TickedWithDependencies& ticked);

// The keys with every installed dependency of each ticked mod, and theirs in turn, appended; a
// cycle ends where it comes back.
TickedWithDependencies TickDependencies(const std::vector<ListedMod>& mods,
                                        std::vector<Text>& keys);
