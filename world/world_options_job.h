// The world's options are read in the reading process (see lua/lua_job_service.h), where a loop
// inside one of Lua's C functions, or a crash, ends that process and never the program.
#pragma once

#include <chrono>

#include "core/text.h"
#include "lua/lua_job_client.h"
#include "lua/lua_job_service.h"
#include "world/customize_job.h"

inline constexpr char kWorldOptionsJob = 'w';

// How long the reading process may take on it, counted there: well above the scripts' own limits
// (see CustomizeLimits), so only work inside a C function of Lua's reaches it.
inline constexpr std::chrono::milliseconds kWorldOptionsTime{20000};

// The job kind a reading process serves for ReadWorldOptionsApart.
LuaJobKind WorldOptionsJob();

// Reads the options from the scripts.zip at the path in a reading process of its own, started by
// the command; stopped, at once, when the caller asks.
WorldOptionsRead ReadWorldOptionsApart(const ReaderCommand& reader, const Text& scriptsZip,
                                       std::chrono::milliseconds time = kWorldOptionsTime,
                                       const StopAsked& stopAsked = nullptr);
