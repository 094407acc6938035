// Reading the world's options from the game's own scripts: scripts/map/customize.lua inside the
// installed game's data/databundles/scripts.zip, run in the sandbox as the game's start-up runs it
// (its stubs; class, util, constants, tuning and strings; the translator with Chinese from
// scripts/languages/chinese_s.po), with a require that loads the game's modules from the zip.
// The options of both shards come back as data. This is the work of a reading process: the
// limits below hold for Lua code, a C function of Lua's libraries is bounded only by the process.
#pragma once

#include <string>

#include "core/text.h"
#include "lua/lua_sandbox.h"
#include "platform/file_fault.h"
#include "platform/zip_archive.h"
#include "world/world_option.h"

// Where a game root (the server's or the client's) keeps its scripts.
inline constexpr const char* kScriptsZip = "data\\databundles\\scripts.zip";

enum class WorldOptionsProblem {
  None,
  Archive,    // the zip, or a script it should hold, could not be read (see zipFault, member)
  Script,     // the scripts stopped with a Lua error (see message)
  Limit,      // the scripts ran past a limit of this job (see limit, message)
  NoOptions,  // they ran to their end but gave no options
  // The reading process (see world_options_job.h) could not be started, ended before it
  // answered, or took longer than it may.
  ReaderNotStarted,
  ReaderEnded,
  TimedOut,
  Stopped,  // the caller asked to stop first
};

struct WorldOptionsRead {
  WorldOptionsProblem problem = WorldOptionsProblem::None;
  ZipFault zipFault = ZipFault::None;       // for Archive
  std::string member;                       // for Archive: the member; empty for the zip itself
  SandboxLimit limit = SandboxLimit::None;  // for Limit
  Text message;                             // Lua's message, for Script and Limit
  FileFault readerFault = FileFault::None;  // for ReaderNotStarted
  WorldOptions options;
};

// The limits of one reading, well above what a 2024 build of the game's scripts takes with its
// Chinese labels (about a million steps, 26 MB of Lua's memory and half a second).
SandboxLimits CustomizeLimits();

// Reads the options from the scripts.zip at the path.
WorldOptionsRead ReadWorldOptions(const Text& scriptsZip, LuaSandbox& sandbox,
                                  const SandboxLimits& limits = CustomizeLimits());
