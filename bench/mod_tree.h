// The benchmarks' client mods folder, shaped like the mods players install: each mod a
// modinfo.lua as published mods write them (name, description, author, version, api_version,
// icons, tags and tens of configuration_options made by helper functions and loops), a
// modmain.lua, its icon (.tex and .xml), scripts in scripts\, scripts\prefabs\ and
// scripts\components\, inventory images and animations (.zip) of the sizes real mods ship. The
// same mod number always gives the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

inline constexpr int kTreeMods = 1000;

// workshop-1000000, workshop-1000001, ...
std::string ModFolderName(int mod);
// Two mods in three need every client; the third is client_only_mod.
bool NeedsEveryClient(int mod);
std::string ModInfoText(int mod);

struct TreeSize {
  std::uint64_t files = 0;
  std::uint64_t bytes = 0;
};

// Writes the mods' folders into the folder, made if missing; what one mod holds.
TreeSize MakeModTree(const std::filesystem::path& mods, int count = kTreeMods);
// The files and bytes below the folder.
TreeSize SizeOfTree(const std::filesystem::path& folder);

}  // namespace bench
