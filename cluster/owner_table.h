// An owner's Lua table file (modoverrides.lua, worldgenoverride.lua, leveldataoverride.lua), run as
// the game loads it: a chunk in an environment of its own that returns a table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"
#include "lua/lua_job_client.h"
#include "lua/lua_job_service.h"
#include "lua/lua_sandbox.h"
#include "lua/unreadable_file.h"

struct OwnerTableRead {
  // Why it could not be read (NotUtf8, LuaError, NotATable, or how the reading process failed
  // it); none when it was.
  std::optional<UnreadableCause> problem;
  Text luaError;                            // Lua's message, for LuaError
  LuaData entries;                          // the table it returns
  FileFault readerFault = FileFault::None;  // for ReaderNotStarted: why, with the system's code
};

inline constexpr char kOwnerTableJob = 'o';

// The job kind a reading process serves for the owner's files.
LuaJobKind OwnerTableJob();

// Runs the file in the reading process, with the limits of a mod's file: Lua that loops, fills
// memory, backtracks inside a pattern or crashes ends the job, never the program.
OwnerTableRead ReadOwnerTable(const Bytes& file, LuaJobClient& reader,
                              const std::string& fileName = "modoverrides.lua");
// Runs the file in this process: the job's own work.
OwnerTableRead ReadOwnerTable(const Bytes& file, LuaSandbox& sandbox,
                              const std::string& fileName = "modoverrides.lua");

// The owner's file (its bytes as read, which returned owner) edited in place so that it returns
// intended: the entries that change are rewritten, every comment and line of the rest stays, and a
// byte-order mark stays. order holds the keys of the returned table in the order new ones go in.
// None when the file cannot be edited so, or when the result does not read back, as the game
// reads it in the reading process, to exactly intended.
std::optional<Bytes> EditedOwnerTable(const Bytes& file, const LuaData& owner,
                                      const LuaData& intended, const std::vector<LuaData>& order,
                                      LuaJobClient& reader, const std::string& fileName);
