#include "mods/mod_reader_process.h"

#include <utility>

#include "mods/mod_reader_wire.h"

namespace {

using Clock = std::chrono::steady_clock;

// A process starting under load (or under Wine) may take seconds; one that never says it is
// ready counts as not started.
constexpr std::chrono::seconds kStartTime{30};
// Requests outstanding at once: enough to keep the process busy while the scan walks on, few
// enough that what the process has not read stays far below a pipe's buffer.
constexpr size_t kOutstanding = 16;

}  // namespace

ModReaderProcess::ModReaderProcess(ReaderCommand command, std::chrono::milliseconds timePerFile)
    : command_(std::move(command)), timePerFile_(timePerFile) {}

void ModReaderProcess::Submit(const Text& path, const Text& key, bool withOptions) {
  reads_.push_back({path, key, std::nullopt, false, UnreadableCause::ReaderNotStarted});
  withOptions_.push_back(withOptions);
  if (!EnsureStarted()) return;
  if (outstanding_.empty()) oldestSince_ = Clock::now();
  outstanding_.push_back(reads_.size() - 1);
  SendRequest(reads_.size() - 1);
  while (outstanding_.size() >= kOutstanding) AwaitOldest();
}

std::vector<ModInfoRead> ModReaderProcess::TakeDone() {
  const size_t done = outstanding_.empty() ? reads_.size() : outstanding_.front();
  std::vector<ModInfoRead> taken(std::make_move_iterator(reads_.begin() + taken_),
                                 std::make_move_iterator(reads_.begin() + done));
  taken_ = done;
  return taken;
}

std::vector<ModInfoRead> ModReaderProcess::Finish(const std::function<bool()>& stopAsked) {
  while (!outstanding_.empty() && !(stopAsked && stopAsked())) AwaitOldest();
  return TakeDone();
}

bool ModReaderProcess::EnsureStarted() {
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

bool ModReaderProcess::SendRequest(size_t index) {
  // A process that has gone shows when its answer does not come.
  return process_.Send(RequestFrame(reads_[index].path, reads_[index].key, withOptions_[index]));
}

void ModReaderProcess::AwaitOldest() {
  std::string frame;
  for (;;) {
    const FrameTaken taken = received_.Take(frame);
    if (taken == FrameTaken::Taken) {
      ModInfoFile file;
      if (!DecodeAnswer(frame, file)) return GiveUpOldest(UnreadableCause::ReaderEnded);
      ModInfoRead& read = reads_[outstanding_.front()];
      if (file.read == FileRead::Read) read.info = std::move(file.info);
      read.missing = file.read == FileRead::Missing;
      read.cause = UnreadableCause::CannotOpen;
      outstanding_.pop_front();
      oldestSince_ = Clock::now();
      return;
    }
    if (taken == FrameTaken::Malformed) return GiveUpOldest(UnreadableCause::ReaderEnded);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        oldestSince_ + timePerFile_ - Clock::now());
    if (left.count() <= 0) return GiveUpOldest(UnreadableCause::TimedOut);
    if (process_.Receive(received_.Space(), left) == platform::ChildProcess::Received::Ended) {
      return GiveUpOldest(UnreadableCause::ReaderEnded);
    }
  }
}

void ModReaderProcess::GiveUpOldest(UnreadableCause cause) {
  reads_[outstanding_.front()].cause = cause;
  outstanding_.pop_front();
  process_.Kill();
  // The process worked through the files in order, so the others were not read yet.
  if (!EnsureStarted()) {
    for (size_t index : outstanding_) reads_[index].cause = UnreadableCause::ReaderNotStarted;
    outstanding_.clear();
    return;
  }
  oldestSince_ = Clock::now();
  for (size_t index : outstanding_) SendRequest(index);
}
