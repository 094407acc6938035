// The reading process: started with kReadingArgument, a program runs the Lua jobs that the program
// which started it sends, one after another, and answers each with plain Lua data. Lua that crashes
// or hangs inside one of Lua's C functions takes this process down, never the program the user
// sees. The process runs Lua only: what a job works on (a file's bytes, say) comes with it.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"
#include "lua/lua_job_client.h"
#include "lua/lua_sandbox.h"

inline constexpr const char* kReadingArgument = "--read-lua";

// The command that starts the program whose executable is at the path as its reading process.
ReaderCommand ReadingProcessCommand(const Text& executable);

// Whether the program was started as a reading process.
bool IsReadingProcessCall(int argc, char** argv);

// A kind of job the process runs: the byte its jobs are sent with, and what answers a request. The
// sandbox is the process's own, kept from job to job (each chunk gets a fresh environment).
struct LuaJobKind {
  char kind = 0;
  std::function<LuaData(const LuaData& request, LuaSandbox& sandbox)> run;
};

// Called with each job before it runs; tests make the process fail with it.
using BeforeJob = std::function<void(char kind, const LuaData& request)>;

// Runs the jobs sent until the input ends; the process's exit code. A job still running when its
// time (counted from when the process took it) is up is answered as timed out, and the process
// ends: the program starts another for the jobs after it.
int RunLuaJobService(const std::vector<LuaJobKind>& kinds, const BeforeJob& beforeJob = nullptr);
