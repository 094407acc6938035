#include "lua/lua_job_client.h"

#include <algorithm>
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

LuaJobClient::LuaJobClient(ReaderCommand command, StopAsked stopAsked)
    : command_(std::move(command)), stopAsked_(std::move(stopAsked)) {}

LuaJobClient::~LuaJobClient() {
  if (!outstanding_.empty()) process_.Kill();
}

void LuaJobClient::Submit(char kind, LuaData request, std::chrono::milliseconds time) {
  Job job;
  job.request = {kind, time, std::move(request)};
  job.frame = JobFrame(job.request);
  const size_t size = job.frame.size();
  jobs_.push_back(std::move(job));
  while (!StopNow() && EnsureStarted() && !outstanding_.empty() &&
         (outstanding_.size() >= kOutstanding || OutstandingBytes() + size > kOutstandingBytes)) {
    AwaitOldest();
  }
  if (stopped_) {
    // Never given: it waits behind the jobs the caller stopped waiting for.
    jobs_.back().frame.clear();
    outstanding_.push_back(jobs_.size() - 1);
    return;
  }
  if (!EnsureStarted()) {
    jobs_.back().frame.clear();
    jobs_.back().result = {LuaJobEnd::ReaderNotStarted, LuaData(), startFault_};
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

std::vector<LuaJobResult> LuaJobClient::Finish() {
  while (!outstanding_.empty() && !StopNow()) AwaitOldest();
  return TakeDone();
}

LuaJobResult LuaJobClient::Run(char kind, LuaData request, std::chrono::milliseconds time) {
  Submit(kind, std::move(request), time);
  std::vector<LuaJobResult> results = Finish();
  if (stopped_ || results.empty()) return {LuaJobEnd::Stopped, LuaData(), FileFault::None};
  return std::move(results.back());
}

bool LuaJobClient::StopNow() {
  if (!stopped_ && stopAsked_ && stopAsked_()) {
    stopped_ = true;
    // At once, even inside a C function of Lua's: nothing it could still answer is wanted.
    process_.Kill();
  }
  return stopped_;
}

platform::ChildProcess::Received LuaJobClient::Receive(std::chrono::milliseconds wait) {
  using Received = platform::ChildProcess::Received;
  if (!stopAsked_) return process_.Receive(received_.Space(), wait);
  // Short turns, so a stop is heard within one of them.
  constexpr std::chrono::milliseconds kTurn{50};
  const Clock::time_point until = Clock::now() + wait;
  for (;;) {
    if (StopNow()) return Received::Ended;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    const Received got = process_.Receive(received_.Space(), std::min(left, kTurn));
    if (got != Received::TimedOut || left <= kTurn) return got;
  }
}

bool LuaJobClient::EnsureStarted() {
  if (process_.Running()) return true;
  if (startFailed_ || stopped_) return false;
  received_.Clear();
  if (!process_.Start(command_.executable, command_.arguments)) {
    startFault_ = process_.StartFault();
    startFailed_ = true;
    return false;
  }
  const auto until = Clock::now() + kStartTime;
  std::string frame;
  for (;;) {
    const FrameTaken taken = received_.Take(frame);
    if (taken == FrameTaken::Taken && frame.empty()) return true;
    if (taken != FrameTaken::None) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) break;
    const platform::ChildProcess::Received got = Receive(left);
    if (stopped_) return false;
    if (got == platform::ChildProcess::Received::Ended) break;
  }
  // It started, but ended or never said it was ready: the system refused nothing.
  process_.Kill();
  startFault_ = FileFault::None;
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
      oldest.result = {LuaJobEnd::Answered, std::move(answer), FileFault::None};
      oldest.frame.clear();
      outstanding_.pop_front();
      return;
    }
    if (taken == FrameTaken::Malformed || ended) return GiveUpOldest(LuaJobEnd::ReaderEnded);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return GiveUpOldest(LuaJobEnd::TimedOut);
    // What arrived before the process ended is taken first.
    ended = Receive(left) == platform::ChildProcess::Received::Ended;
    if (stopped_) return;
  }
}

void LuaJobClient::GiveUpOldest(LuaJobEnd end) {
  Job& oldest = jobs_[outstanding_.front()];
  oldest.result = {end, LuaData(), FileFault::None};
  oldest.frame.clear();
  outstanding_.pop_front();
  process_.Kill();
  // The process worked through the jobs in order, so the others were not run yet.
  if (!EnsureStarted()) {
    if (stopped_) return;
    for (size_t index : outstanding_) {
      jobs_[index].result = {LuaJobEnd::ReaderNotStarted, LuaData(), startFault_};
      jobs_[index].frame.clear();
    }
    outstanding_.clear();
    return;
  }
  for (size_t index : outstanding_) process_.Send(jobs_[index].frame);
}
