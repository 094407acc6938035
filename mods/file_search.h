// The recursive file search: every file under a folder whose name matches a wildcard pattern is
// handed to a routine, files of a folder before its subfolders, depth first.
#pragma once

#include <functional>
#include <memory>

#include "core/text.h"
#include "platform/search.h"

// Called with the bare file name and the full path (the searched folder, a backslash, the name).
using FileHandler = std::function<void(const Text& fileName, const Text& fullPath)>;
// Called after each subfolder's whole subtree has been walked; a window keeps painting with it.
using BetweenFolders = std::function<void()>;

struct SearchCloser {
  void operator()(platform::DirectorySearch* search) const { platform::EndDirectorySearch(search); }
};
// The platform search that one level of a walk holds open, or none.
using SearchState = std::unique_ptr<platform::DirectorySearch, SearchCloser>;

// Only these attribute bits of a mask count: read-only, hidden, system, directory, archive.
inline constexpr int kEntryMaskBits = 0x37;
inline constexpr int kFileMask = 0x27;
inline constexpr int kFolderMask = 0x10;

// With a search text, starts a new search (closing the state's) and returns its first accepted
// entry; with an empty one, the next accepted entry of the state's search. A mask with the
// directory bit accepts folders; one with any other bit accepts every entry that is not a folder.
// The empty text when nothing more is accepted; the search is then closed.
Text FindEntry(const Text& searchText, int mask, SearchState& state);
void CloseSearch(SearchState& state);

// Hands every file of the folder matching the pattern (empty: "*") to the handler; with recurse,
// then walks each subfolder the same way, calling betweenFolders (when given) after each. Links
// to folders are followed, but no folder is walked twice in one search.
void FindFiles(const Text& folder, const Text& pattern, bool recurse, const FileHandler& handler,
               const BetweenFolders& betweenFolders = nullptr);
