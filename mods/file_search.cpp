#include "mods/file_search.h"

#include <set>

#include "core/paths.h"

namespace {

bool Accepted(unsigned attributes, unsigned mask) {
  bool folder = (attributes & platform::kAttributeDirectory) != 0;
  return folder ? (mask & platform::kAttributeDirectory) != 0
                : (mask & ~platform::kAttributeDirectory) != 0;
}

// One search: its pattern, its routines and the folders walked so far.
struct Walk {
  const Text& pattern;
  const FileHandler& handler;
  const BetweenFolders& betweenFolders;
  std::set<Text> walked;

  void Folder(Text folder, bool recurse);
};

void Walk::Folder(Text folder, bool recurse) {
  const Text prefix = FindText(pattern, "*.") == -1 ? "*." : "";
  folder = WithTrailingSeparator(folder);
  if (recurse) {
    // A link loop, or a folder reached again through a link, ends here.
    Text identity = platform::FolderIdentity(folder);
    if (!identity.empty() && !walked.insert(identity).second) return;
  }

  SearchState state;
  for (Text name = FindEntry(folder + prefix + pattern, kFileMask, state); !name.empty();
       name = FindEntry(Text(), kFileMask, state)) {
    handler(name, folder + name);
  }
  if (recurse) {
    for (Text name = FindEntry(folder + "*.*", kFolderMask, state); !name.empty();
         name = FindEntry(Text(), kFolderMask, state)) {
      if (name == "." || name == "..") continue;
      Folder(folder + name, true);
      if (betweenFolders) betweenFolders();
    }
  }
  CloseSearch(state);
}

}  // namespace

Text FindEntry(const Text& searchText, int mask, SearchState& state) {
  const unsigned effective = static_cast<unsigned>(mask & kEntryMaskBits);
  platform::DirectoryEntry entry;
  if (!searchText.empty()) {
    state.reset();
    // Only the directory bit decides what is accepted.
    const platform::SearchDetail detail = effective == platform::kAttributeDirectory
                                              ? platform::SearchDetail::FoldersOnly
                                              : platform::SearchDetail::FolderBit;
    state.reset(platform::StartDirectorySearch(searchText, detail, entry));
    if (!state) return Text();
  } else if (!state || !platform::NextDirectoryEntry(state.get(), entry)) {
    state.reset();
    return Text();
  }
  while (!Accepted(entry.attributes, effective)) {
    if (!platform::NextDirectoryEntry(state.get(), entry)) {
      state.reset();
      return Text();
    }
  }
  return entry.name;
}

void CloseSearch(SearchState& state) {
  state.reset();
}

void FindFiles(const Text& folder, const Text& pattern, bool recurse, const FileHandler& handler,
               const BetweenFolders& betweenFolders) {
  const Text used = pattern.empty() ? Text("*") : pattern;
  Walk walk{used, handler, betweenFolders, {}};
  walk.Folder(folder, recurse);
}
