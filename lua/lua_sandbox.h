// Runs a Lua 5.1 text chunk in a fresh environment holding only the names its job gives: by
// default what the game gives a mod's files (no standard library; strings keep their methods
// through the string metatable); a job may add callbacks, chosen pieces of the standard library
// and a require that finds modules through the job. Each chunk runs within a step, a memory and a
// time limit. What the chunk left behind comes back as plain data; nothing of Lua leaves this
// file.
//
// The limits hold for Lua code. A C function of the string library (a pattern that backtracks
// for minutes, say) runs outside them; the callers bound those by reading in a child process.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lua/lua_data.h"

struct SandboxLimits {
  long long steps = 20'000'000;  // virtual-machine instructions
  std::size_t memoryBytes = std::size_t{32} << 20;
  std::chrono::milliseconds time{500};
};

// A C++ function the chunk calls by its name: it gets the arguments as data (strings as the chunk
// holds them; a function or the like as nil) and gives back one value (nil for none). An exception
// it throws stops the chunk with a Lua error.
using SandboxCallback = std::function<LuaData(const std::vector<LuaData>& arguments)>;

// The text of the module require(name) asks for; none when there is no such module. A module runs
// once per chunk, in the chunk's environment; require gives back what it returned (true for
// nothing), as Lua's own require does.
using ModuleSource = std::function<std::optional<std::string>(const std::string& name)>;

// Pieces of Lua's standard library a job may hand to its chunk, each a fresh copy per chunk (the
// string methods use the chunk's copy). Nothing that reaches past the environment is among them:
// no io, os, debug, coroutine, load, loadstring, loadfile, dofile, getfenv, setfenv or
// string.dump. Nor xpcall: its handler would run while the hook that holds the limits is off.
struct SandboxLibraries {
  // assert, error, ipairs, next, pairs, pcall, rawequal, rawget, rawset, select, getmetatable,
  // setmetatable, tonumber, tostring, type, unpack, and _G (the environment itself).
  bool base = false;
  bool string = false;
  bool table = false;
  bool math = false;
};

// What a chunk's environment holds: its job's description of it.
struct SandboxGlobals {
  std::vector<std::pair<std::string, std::string>> strings;        // name, value (the file's bytes)
  std::vector<std::pair<std::string, SandboxCallback>> callbacks;  // name, function
  SandboxLibraries libraries;
  ModuleSource modules;                 // require; none: no require
  std::optional<SandboxLimits> limits;  // this chunk's limits in place of the sandbox's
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

// Which limit ended a chunk.
enum class SandboxLimit { None, Steps, Memory, Time };

struct SandboxRun {
  bool refused = false;                     // a precompiled chunk, never loaded
  bool loaded = false;                      // the text compiled
  bool finished = false;                    // it ran to its end
  std::string error;                        // Lua's message when it did not
  SandboxLimit limit = SandboxLimit::None;  // the limit that ended it, if one did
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

  // One state serves many chunks; each gets a fresh environment and its own limits. Nothing a
  // chunk does reaches the next one.
  SandboxRun Run(std::string_view chunk, const std::string& chunkName,
                 const SandboxGlobals& globals, const DataShape& environmentShape,
                 const StringForm& stringForm);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
