#include "lua/lua_job_client.h"

#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// A process starting under load (or under Wine) may take seconds; one that never says it is
// ready counts as not started.
constexpr std::chrono::seconds kStartTime{30};
// Jobs outstanding at once: enough to keep the process busy while the caller goes on, few enough
// that what the process has not read stays below a pipe's buffer (one larger job goes alone).
constexpr size_t kOutstanding = 16;
constexpr size_t kOutstandingBytes = 32 * 1024;
// How long past a job's own time the program waits for the process's answer, from when it begins
// to wait: the process answers a job at its time itself, so only a process that stopped running
// altogether (suspended, say) is waited for this long.
constexpr std::chrono::seconds kProcessSlack{10};

}  // namespace

LuaJobClient::LuaJobClient(ReaderCommand command) : command_(std::move(command)) {}

LuaJobClient::~LuaJobClient() {
  if (!outstanding_.empty()) process_.Kill();
}

void LuaJobClient::Submit(char kind, LuaData request, std::chrono::milliseconds time) {
  Job job;
  job.request = {kind, time, std::move(request)};
  job.frame = JobFrame(job.request);
  const size_t size = job.frame.size();
  jobs_.push_back(std::move(job));
  if (!EnsureStarted()) {
    jobs_.back().frame.clear();
    return;
  }
  while (!outstanding_.empty() &&
         (outstanding_.size() >= kOutstanding || OutstandingBytes() + size > kOutstandingBytes)) {
    AwaitOldest();
  }
  if (!EnsureStarted()) {
    jobs_.back().frame.clear();
    return;
  }
  outstanding_.push_back(jobs_.size() - 1);
  // A process that has gone shows when its answer does not come.
  process_.Send(jobs_.back().frame);
}

std::vector<LuaJobResult> LuaJobClient::TakeDone() {
  const size_t done = outstanding_.empty() ? jobs_.size() : outstanding_.front();
  std::vector<LuaJobResult> taken;
  for (; taken_ < done; ++taken_) taken.push_back(std::move(jobs_[taken_].result));
  return taken;
}

std::vector<LuaJobResult> LuaJobClient::Finish(const std::function<bool()>& stopAsked) {
  while (!outstanding_.empty() && !(stopAsked && stopAsked())) AwaitOldest();
  return TakeDone();
}

LuaJobResult LuaJobClient::Run(char kind, LuaData request, std::chrono::milliseconds time) {
  Submit(kind, std::move(request), time);
  std::vector<LuaJobResult> results = Finish();
  return results.empty() ? LuaJobResult() : std::move(results.back());
}

bool LuaJobClient::EnsureStarted() {
  if (process_.Running()) return true;
  if (startFailed_) return false;
  received_.Clear();
  if (process_.Start(command_.executable, command_.arguments)) {
    const auto until = Clock::now() + kStartTime;
    std::string frame;
    for (;;) {
      const FrameTaken taken = received_.Take(frame);
      if (taken == FrameTaken::Taken && frame.empty()) return true;
      if (taken != FrameTaken::None) break;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0 ||
          process_.Receive(received_.Space(), left) == platform::ChildProcess::Received::Ended) {
        break;
      }
    }
    process_.Kill();
  }
  startFailed_ = true;
  return false;
}

size_t LuaJobClient::OutstandingBytes() const {
  size_t bytes = 0;
  for (size_t index : outstanding_) bytes += jobs_[index].frame.size();
  return bytes;
}

void LuaJobClient::AwaitOldest() {
  const Clock::time_point until =
      Clock::now() + jobs_[outstanding_.front()].request.time + kProcessSlack;
  bool ended = false;
  std::string frame;
  for (;;) {
    const FrameTaken taken = received_.Take(frame);
    if (taken == FrameTaken::Taken) {
      JobEnd end = JobEnd::Answered;
      LuaData answer;
      if (!DecodeAnswer(frame, end, answer)) return GiveUpOldest(LuaJobEnd::ReaderEnded);
      // The process ends itself after a job it timed out.
      if (end == JobEnd::TimedOut) return GiveUpOldest(LuaJobEnd::TimedOut);
      Job& oldest = jobs_[outstanding_.front()];
      oldest.result = {LuaJobEnd::Answered, std::move(answer)};
      oldest.frame.clear();
      outstanding_.pop_front();
      return;
    }
    if (taken == FrameTaken::Malformed || ended) return GiveUpOldest(LuaJobEnd::ReaderEnded);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return GiveUpOldest(LuaJobEnd::TimedOut);
    // What arrived before the process ended is taken first.
    ended = process_.Receive(received_.Space(), left) == platform::ChildProcess::Received::Ended;
  }
}

void LuaJobClient::GiveUpOldest(LuaJobEnd end) {
  Job& oldest = jobs_[outstanding_.front()];
  oldest.result = {end, LuaData()};
  oldest.frame.clear();
  outstanding_.pop_front();
  process_.Kill();
  // The process worked through the jobs in order, so the others were not run yet.
  if (!EnsureStarted()) {
    for (size_t index : outstanding_) {
      jobs_[index].result = {LuaJobEnd::ReaderNotStarted, LuaData()};
      jobs_[index].frame.clear();
    }
    outstanding_.clear();
    return;
  }
  for (size_t index : outstanding_) process_.Send(jobs_[index].frame);
}
