#include "mods/file_search.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "core/codepage.h"
#include "core/paths.h"
#include "platform/folder_listing.h"

namespace {

char16_t UpperAscii(char16_t c) {
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

std::u16string Folded(const Text& name) {
  std::u16string utf16 = Utf16FromAnsi(name);
  for (char16_t& c : utf16) c = UpperAscii(c);
  return utf16;
}

// Greedy with one resumable star, so it never recurses and stays near linear.
bool MatchesPlainly(const std::u16string& pattern, const std::u16string& name) {
  size_t p = 0, n = 0;
  size_t starP = std::u16string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (starP != std::u16string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

// Names in the order VisitedBefore gives, each folded once.
std::vector<platform::FolderEntry> InVisitingOrder(std::vector<platform::FolderEntry> entries) {
  std::vector<std::pair<std::u16string, platform::FolderEntry>> keyed;
  keyed.reserve(entries.size());
  for (platform::FolderEntry& entry : entries) {
    std::u16string key = Folded(entry.name);
    keyed.emplace_back(std::move(key), std::move(entry));
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.name < b.second.name;
  });
  entries.clear();
  for (auto& [key, entry] : keyed) entries.push_back(std::move(entry));
  return entries;
}

// One search: its pattern, its routines and the folders walked so far.
struct Walk {
  Text pattern;
  const FileHandler& handler;
  const BetweenFolders& betweenFolders;
  std::set<Text> walked;

  void Folder(Text folder, bool recurse, Text identity);
};

void Walk::Folder(Text folder, bool recurse, Text identity) {
  folder = WithTrailingSeparator(folder);
  if (recurse) {
    // A link loop, or a folder reached again through a link, ends here.
    if (identity.empty()) identity = platform::FolderIdentity(folder);
    if (!identity.empty() && !walked.insert(identity).second) return;
  }
  std::vector<platform::FolderEntry> listed;
  if (platform::ListFolder(folder, listed) != FileFault::None) return;
  const std::vector<platform::FolderEntry> entries = InVisitingOrder(std::move(listed));
  for (const platform::FolderEntry& entry : entries) {
    if (!entry.isFolder && WildcardMatches(pattern, entry.name)) {
      handler(entry.name, folder + entry.name);
    }
  }
  if (!recurse) return;
  for (const platform::FolderEntry& entry : entries) {
    if (!entry.isFolder) continue;
    Folder(folder + entry.name, true, entry.identity);
    if (betweenFolders) betweenFolders();
  }
}

}  // namespace

bool WildcardMatches(const Text& wildcard, const Text& name) {
  const std::u16string pattern = Folded(wildcard);
  const std::u16string folded = Folded(name);
  if (MatchesPlainly(pattern, folded)) return true;
  const size_t n = pattern.size();
  return n >= 2 && pattern[n - 2] == u'.' && pattern[n - 1] == u'*' &&
         MatchesPlainly(pattern.substr(0, n - 2), folded);
}

bool VisitedBefore(const Text& a, const Text& b) {
  const std::u16string foldedA = Folded(a), foldedB = Folded(b);
  if (foldedA != foldedB) return foldedA < foldedB;
  return a < b;
}

void FindFiles(const Text& folder, const Text& pattern, bool recurse, const FileHandler& handler,
               const BetweenFolders& betweenFolders) {
  const Text used = pattern.empty() ? Text("*") : pattern;
  // "*" is searched as "*.*", and a plain name such as "modinfo.lua" as "*.modinfo.lua".
  const Text prefix = FindText(used, "*.") == -1 ? "*." : "";
  Walk walk{prefix + used, handler, betweenFolders, {}};
  walk.Folder(folder, recurse, Text());
}
