#include "lua/lua_job_service.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "lua/lua_job_wire.h"
#include "platform/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

// The clock of the job being run. Lua's own limits stop Lua code; a C function of Lua's (a pattern
// that backtracks for hours) is stopped only by this clock, which answers for the job and ends
// the process. Whoever answers first, the job or the clock, is the only one who writes.
class JobClock {
 public:
  JobClock() {
    std::thread([this] { Watch(); }).detach();
  }

  void Begin(std::chrono::milliseconds time) {
    std::lock_guard lock(mutex_);
    running_ = true;
    deadline_ = Clock::now() + time;
    changed_.notify_all();
  }

  // Whether the job may answer: false once the clock has.
  bool End() {
    std::lock_guard lock(mutex_);
    running_ = false;
    changed_.notify_all();
    return !answered_;
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return running_; });
      const Clock::time_point deadline = deadline_;
      if (changed_.wait_until(lock, deadline,
                              [this, deadline] { return !running_ || deadline_ != deadline; })) {
        continue;
      }
      answered_ = true;
      platform::WriteToParent(AnswerFrame(JobEnd::TimedOut, LuaData()));
      std::_Exit(3);
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool running_ = false;
  bool answered_ = false;
  Clock::time_point deadline_;
};

}  // namespace

ReaderCommand ReadingProcessCommand(const Text& executable) {
  return {executable, {kReadingArgument}};
}

bool IsReadingProcessCall(int argc, char** argv) {
  return argc == 2 && std::strcmp(argv[1], kReadingArgument) == 0;
}

int RunLuaJobService(const std::vector<LuaJobKind>& kinds, const BeforeJob& beforeJob) {
  platform::PrepareHelperProcess();
  // Lives as long as the process: its thread may still be waiting when main returns.
  static JobClock* const jobClock = new JobClock;
  LuaSandbox sandbox;
  if (!platform::WriteToParent(ReadyFrame())) return 1;
  FrameBuffer received;
  std::string frame;
  for (;;) {
    for (;;) {
      const FrameTaken taken = received.Take(frame);
      if (taken == FrameTaken::None) break;
      LuaJobRequest job;
      if (taken == FrameTaken::Malformed || !DecodeJob(frame, job)) return 1;
      const auto served = std::find_if(kinds.begin(), kinds.end(), [&job](const LuaJobKind& each) {
        return each.kind == job.kind;
      });
      if (served == kinds.end()) return 1;
      jobClock->Begin(job.time);
      if (beforeJob) beforeJob(job.kind, job.request);
      const LuaData answer = served->run(job.request, sandbox);
      if (!jobClock->End())
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
      if (!platform::WriteToParent(AnswerFrame(JobEnd::Answered, answer))) return 0;
    }
    if (!platform::ReadFromParent(received.Space())) return 0;
  }
}
