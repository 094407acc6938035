// What a modinfo.lua declares, read as Lua reads the file but without running it: the statements
// that decide are assignments to a plain global name outside every bracket, table and function
// body, wherever they stand on their lines; the first one to each name decides.
#pragma once

#include <string>
#include <string_view>

struct ModDeclarations {
  // The first assignment to all_clients_require_mod gives the word true.
  bool allClientsRequireMod = false;
  // The name the first assignment to name gives, in the file's encoding: its value, or when that
  // cannot be worked out, the first string literal of that statement that is not compared with;
  // empty when there is none.
  std::string name;
};

struct ModSource {
  std::string_view text;  // the file without a byte-order mark
  bool doubleByte;        // code page 936 rather than UTF-8
  // The value of folder_name, in the file's encoding; locale is "zhr", the Rail client's.
  std::string folderName;
  // Whether the name is wanted; without it, reading ends as soon as the flag is known.
  bool wantName = true;
};

ModDeclarations ReadModDeclarations(const ModSource& source);
