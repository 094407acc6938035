// What a mod's modinfo.lua gives when the game runs it: the name it shows, whether every client
// needs the mod or only a client uses it, and its configuration options. Texts are code page 936.
#pragma once

#include <optional>
#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"
#include "lua/lua_sandbox.h"

// The locale code each edition's game gives mods for its Simplified Chinese: WeGame's, and the
// Steam edition's.
inline const Text kWeGameLocale = "zhr";
inline const Text kSteamLocale = "zh";

// The game's MOD_API_VERSION: a mod declaring a newer one is refused.
inline constexpr double kGameModApiVersion = 10;

struct ModOptionChoice {
  Text description;  // what the choice shows; a number as Lua writes it
  LuaData data;      // what the option is set to
  Text hover;
  bool operator==(const ModOptionChoice&) const = default;
};

struct ModOption {
  Text name;  // the key the option is set by, as the file writes it: any text, and repeated
  Text label;
  Text hover;
  LuaData defaultValue;
  std::vector<ModOptionChoice> choices;  // in the file's order
  bool operator==(const ModOption&) const = default;
};

// One entry of mod_dependencies (see mod_dependencies.h): any of the mods it names will do.
struct ModDependency {
  Text workshop;              // "workshop-<id>"; empty when it names none
  std::vector<Text> folders;  // folder names, in byte order
  std::vector<Text> names;    // names mods show, in byte order
  bool operator==(const ModDependency&) const = default;
};

struct ModInfo {
  // The name shown for the mod: a string, or a number as Lua writes it, one line (control
  // characters as spaces); empty when the file gives neither.
  Text name;
  // The version it declares: a string, or a number as Lua writes it; empty when it gives none.
  Text version;
  // The oldest version players may have to join (see mod_version.h); none unless it is a string.
  std::optional<Text> versionCompatible;
  bool allClientsRequireMod = false;  // set to true, not merely to a true value
  bool clientOnlyMod = false;
  // Why the game refuses to load the mod ("缺少 version", "api_version 11 比游戏新"); empty when
  // it loads it.
  Text refusal;
  // What it needs beside it; none for a client-only mod, which the game reads none of.
  std::vector<ModDependency> dependencies;
  Text dependencyProblem;          // why mod_dependencies is not a list of tables naming mods
  std::vector<ModOption> options;  // read only when asked for
  // Why Lua could not load the file (a syntax error, a precompiled chunk); empty when it ran,
  // even if it stopped on an error: what it set before counts, as the game keeps it.
  Text loadError;
  bool operator==(const ModInfo&) const = default;
};

// Runs the bytes of a modinfo.lua as the game does, with folder_name set to the mod's key (see
// ListedMod::key: "workshop-123" for a Workshop mod, whatever folder it lies in). A
// file that is no valid UTF-8 is taken as code page 936. What the file set before an error or a
// limit stopped it still counts. The options are read out only withOptions: a list of mods needs
// none of them, and they are most of what a file gives.
// The locale the file sees is the game's for Simplified Chinese, which differs by edition.
ModInfo RunModInfo(std::string bytes, const Text& modKey, LuaSandbox& sandbox,
                   bool withOptions = true, const Text& locale = kWeGameLocale);
