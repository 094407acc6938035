// The program's side of the reading process (see lua_job_service.h), the one way the program runs
// Lua with limits: jobs are handed to the process while the caller goes on, and their answers come
// back in order. The process counts each job's time itself, so a program that was busy elsewhere
// before it collected an answer loses none. A job the process does not finish (it timed out, or
// the process ended on it) is given up; the process is started again for the jobs after it.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/text.h"
#include "lua/lua_data.h"
#include "lua/lua_job_wire.h"
#include "platform/child_process.h"

// How long one Lua file (a mod's modinfo.lua, one of the owner's files) may run in the reading
// process, counted there: longer than Lua's own time limit (see SandboxLimits), so only work inside
// a C function of Lua's reaches it.
inline constexpr std::chrono::milliseconds kLuaFileTime{700};

// How the program starts its reading process: the executable and arguments that serve it.
struct ReaderCommand {
  Text executable;
  std::vector<Text> arguments;
};

// How a job ended.
enum class LuaJobEnd {
  Answered,          // with the answer
  TimedOut,          // the process counted its time out
  ReaderEnded,       // the process ended (crashed) on it, or answered garbage
  ReaderNotStarted,  // no reading process could be started
  Stopped,           // the caller asked to stop before it was answered
};

struct LuaJobResult {
  LuaJobEnd end = LuaJobEnd::ReaderNotStarted;
  LuaData answer;  // for Answered
  // For ReaderNotStarted: why the system refused to start it, with its code; None when it started
  // but ended, or never said it was ready.
  FileFault startFault = FileFault::None;
};

// Asked while the program waits on the reading process: true gives up the jobs not answered yet,
// and the process ends at once. A window's 取消, or its closing, asks it.
using StopAsked = std::function<bool()>;

class LuaJobClient {
 public:
  explicit LuaJobClient(ReaderCommand command, StopAsked stopAsked = nullptr);
  // Jobs still outstanding are not wanted any more: the process ends at once, even inside a C
  // function of Lua's.
  ~LuaJobClient();
  LuaJobClient(const LuaJobClient&) = delete;
  LuaJobClient& operator=(const LuaJobClient&) = delete;

  // Hands the job to the process; waits for earlier answers when many are outstanding.
  void Submit(char kind, LuaData request, std::chrono::milliseconds time);
  // The jobs answered or given up since the last call, in the order they were submitted.
  std::vector<LuaJobResult> TakeDone();
  // Waits for every answer, or until the caller asks to stop (the answers still outstanding, and
  // jobs submitted after, are then never given); the jobs not taken yet, in the order submitted.
  std::vector<LuaJobResult> Finish();
  // One job on its own, waited for; Stopped when the caller asked to stop first.
  LuaJobResult Run(char kind, LuaData request, std::chrono::milliseconds time);
  // Why the reading process could not be started, once that has happened.
  FileFault StartFault() const { return startFault_; }

 private:
  struct Job {
    LuaJobRequest request;
    std::string frame;  // as sent; dropped once answered
    LuaJobResult result;
  };
  bool EnsureStarted();
  // Waits until the oldest outstanding job is answered or given up, or the caller asks to stop.
  void AwaitOldest();
  // Waits up to the time for the process's output, in short turns when the caller may ask to stop.
  platform::ChildProcess::Received Receive(std::chrono::milliseconds wait);
  bool StopNow();
  // The oldest outstanding job ends so; the process starts again for the others.
  void GiveUpOldest(LuaJobEnd end);
  size_t OutstandingBytes() const;

  ReaderCommand command_;
  StopAsked stopAsked_;
  bool stopped_ = false;
  platform::ChildProcess process_;
  bool startFailed_ = false;
  FileFault startFault_ = FileFault::None;
  std::vector<Job> jobs_;
  size_t taken_ = 0;                // jobs before it were taken
  std::deque<size_t> outstanding_;  // indexes into jobs_, oldest first
  FrameBuffer received_;
};
