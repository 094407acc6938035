// A Lua file the program could not read as the game reads it: a mod's modinfo.lua, or a file of
// the owner's cluster. One cause type serves all of them, so every message names it alike.
#pragma once

#include "core/text.h"
#include "platform/file_fault.h"

enum class UnreadableCause {
  CannotOpen,        // it is there but cannot be read (held, forbidden, a folder): see the fault
  NotUtf8,           // its bytes are no UTF-8 text
  LuaError,          // Lua cannot load or run it
  NotATable,         // it returns no table
  TimedOut,          // reading it ran past its time
  ReaderEnded,       // the reading process ended (crashed) on it
  ReaderNotStarted,  // no reading process could be started
};

struct UnreadableFile;
// Why the file could not be read, in the user's words.
Text UnreadableCauseText(const UnreadableFile& file);
// Why the reading process could not be started, with the system's code: what an antivirus or a
// policy refusing the program's own second start looks like to the user. None: it started but
// ended at once, or never answered.
Text ReaderNotStartedText(FileFault fault);

struct UnreadableFile {
  Text path;
  UnreadableCause cause = UnreadableCause::CannotOpen;
  Text luaError;  // Lua's message, for LuaError
  // Why it cannot be read, for CannotOpen; why the process was not started, for ReaderNotStarted.
  FileFault fault = FileFault::None;
  bool operator==(const UnreadableFile&) const = default;
};
