#include "mods/mod_sources.h"

#include <algorithm>
#include <utility>

#include "core/codepage.h"
#include "mods/steam_libraries.h"
#include "platform/files.h"
#include "platform/folder_listing.h"
#include "platform/game_folders.h"

namespace {

char16_t UpperAscii(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

std::u16string Folded(const Text& name) {
  std::u16string utf16 = Utf16FromAnsi(name);
  for (char16_t& c : utf16) c = UpperAscii(c);
  return utf16;
}

bool IsWorkshopId(const Text& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool VisitedBefore(const Text& a, const Text& b) {
  const std::u16string foldedA = Folded(a), foldedB = Folded(b);
  if (foldedA != foldedB) return foldedA < foldedB;
  return a < b;
}

Text ModLocaleOf(const Text& clientRoot) {
  return platform::EditionOf(clientRoot) == platform::GameEdition::Steam ? kSteamLocale
                                                                         : kWeGameLocale;
}

std::vector<ModSource> ModSourcesOf(const Text& clientRoot, const std::vector<Text>& steamRoots) {
  const Text locale = ModLocaleOf(clientRoot);
  std::vector<ModSource> sources{{clientRoot + "\\mods", false, locale}};
  // WeGame's players take their mods from WeGame, never from Steam's Workshop.
  if (platform::EditionOf(clientRoot) != platform::GameEdition::Steam) return sources;
  std::vector<Text> identities;
  for (const Text& library : SteamLibraries(clientRoot, steamRoots)) {
    const Text content = WorkshopContentOf(library);
    const Text identity = platform::FolderIdentity(content);
    if (identity.empty() ||
        std::find(identities.begin(), identities.end(), identity) != identities.end()) {
      continue;
    }
    identities.push_back(identity);
    sources.push_back({content, true, locale});
  }
  return sources;
}

std::vector<ModFolder> ModFoldersOf(const ModSource& source) {
  std::vector<platform::FolderEntry> entries;
  if (platform::ListFolder(source.folder, entries) != FileFault::None) return {};
  // Each name folded once, not at every comparison.
  std::vector<std::pair<std::u16string, Text>> named;
  for (platform::FolderEntry& entry : entries) {
    if (!entry.isFolder || (source.workshop && !IsWorkshopId(entry.name))) continue;
    named.emplace_back(Folded(entry.name), std::move(entry.name));
  }
  std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
  });
  std::vector<ModFolder> folders;
  folders.reserve(named.size());
  for (auto& [folded, name] : named) {
    Text key = source.workshop ? "workshop-" + name : name;
    folders.push_back({std::move(key), source.folder + "\\" + name});
  }
  return folders;
}
