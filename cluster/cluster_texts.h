// The exact texts of the cluster files, in code page 936. The writer converts them to UTF-8.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "cluster/cluster_form.h"
#include "core/text.h"
#include "lua/lua_data.h"
#include "mods/listed_mod.h"

// The cluster.ini template with its seven placeholders; the last line carries the key.
Text ClusterIniTemplate(const Text& clusterKey);
// The mode word of cluster.ini for a mode number (0 while no radio was clicked).
Text GameModeWord(std::int32_t gameMode);
// cluster.ini from the values of the form (not the mod keys); each placeholder is
// replaced once, values are never searched.
Text BuildClusterIni(const ClusterForm& form, const Text& clusterKey);
// The player counts of the form's drop-down list, in its order.
const std::vector<Text>& PlayerCountItems();
// The keys of cluster.ini whose values come from the form (and the cluster key).
const std::vector<Text>& ClusterIniFormKeys();
// modoverrides.lua from the owner's entries (nil when there is no file) and the ticked mods'
// keys. A ticked mod's entry keeps every field the owner gave it, with enabled=true and the
// option values set in the program (chosen, by key; see ConfigurationToWrite); an entry of
// a listed mod that is not ticked goes; an entry of a mod the list does not show stays; a new
// tick gets {enabled=true}. Ticked entries come in list order, then the others by key. An entry's
// key names a mod as the game matches it: the mod's key, or the id after "workshop-".
Text BuildModOverrides(const std::vector<Text>& ticked, const std::vector<ListedMod>& listed,
                       const LuaData& owner, const std::map<Text, LuaData>& chosen);
// The entries of that modoverrides.lua, in the order it writes them.
std::vector<LuaField> ModOverridesEntries(const std::vector<Text>& ticked,
                                          const std::vector<ListedMod>& listed,
                                          const LuaData& owner,
                                          const std::map<Text, LuaData>& chosen);
// The whole modoverrides.lua that holds the entries.
Text ModOverridesText(const std::vector<LuaField>& entries);
// Whether an entry's key names the mod of the key (see ListedMod::key): the key itself, or the id
// after "workshop-".
bool OverridesKeyNames(const LuaData& key, const Text& modKey);
// The owner's entry key that names the mod (its key itself first); nil when none does.
LuaData OverridesKeyOf(const LuaData& owner, const Text& modKey);

const Text& MasterServerIniText();
const Text& CavesServerIniText();
