// Runs a Lua 5.1 text chunk as the game runs a mod's files, and nothing more: in a fresh
// environment holding only the names it is given (no standard library; strings keep their methods
// through the string metatable), within a step, a memory and a time limit. What the chunk left
// behind comes back as plain data; nothing of Lua leaves this file.
//
// The limits hold for Lua code. A C function of the string library (a pattern that backtracks
// for minutes, say) runs outside them; the mod scan bounds those by reading in a child process.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mods/lua_data.h"

struct SandboxLimits {
  long long steps = 20'000'000;  // virtual-machine instructions
  std::size_t memoryBytes = std::size_t{32} << 20;
  std::chrono::milliseconds time{500};
};

struct SandboxGlobals {
  std::vector<std::pair<std::string, std::string>> strings;  // name, value (the file's bytes)
  bool chooseTranslationTable = false;  // ChooseTranslationTable(t) = t["zhr"] or t[1]
};

// Turns a string as the chunk holds it into the text kept in LuaData.
using StringForm = std::function<std::string(std::string_view)>;

// Which parts of a table to read as data, so a large table costs only what is asked of it: the
// named fields, each with its own shape (none: the whole value), and the items 1, 2, ... with
// theirs. A value that is no table is read whole.
struct DataShape {
  std::vector<std::pair<std::string, const DataShape*>> fields;  // ordered by their bytes
  const DataShape* items = nullptr;
  bool withItems = false;  // items are read (whole when items is none)
};

struct SandboxRun {
  bool refused = false;   // a precompiled chunk, never loaded
  bool loaded = false;    // the text compiled
  bool finished = false;  // it ran to its end
  std::string error;      // Lua's message when it did not
  // The environment as the shape asks for it, also after an error: the game keeps what a file set
  // before it stopped.
  LuaData environment;
  LuaData returned;  // the chunk's first return value
};

class LuaSandbox {
 public:
  explicit LuaSandbox(SandboxLimits limits = {});
  ~LuaSandbox();
  LuaSandbox(const LuaSandbox&) = delete;
  LuaSandbox& operator=(const LuaSandbox&) = delete;

  // One state serves many chunks; each gets a fresh environment and its own limits.
  SandboxRun Run(std::string_view chunk, const std::string& chunkName,
                 const SandboxGlobals& globals, const DataShape& environmentShape,
                 const StringForm& stringForm);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
