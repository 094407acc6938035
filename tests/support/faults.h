// Faults a test puts in the way of the program's writes, as a full disk or another program would.
#pragma once

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "core/text.h"
#include "platform/file_calls.h"

// While it lives, every call of the program's file layer passes through it: it records each path
// handed to the system's file functions, in the form handed over, and fails the calls it is told
// to, as another program holding a file or the system would.
class FileCallFaults {
 public:
  FileCallFaults();
  ~FileCallFaults();
  FileCallFaults(const FileCallFaults&) = delete;
  FileCallFaults& operator=(const FileCallFaults&) = delete;

  // Fails the next count calls of the kind whose path holds the part (empty: any path) with the
  // fault, after letting the first `after` such calls through; a negative count fails every such
  // call.
  void Fail(platform::FileCall call, int count, FileFault fault, const Text& pathPart = Text(),
            int after = 0);
  // The calls so far, each with its path.
  std::vector<std::pair<platform::FileCall, Text>> Calls() const;
  // How many calls of the kind were failed so far.
  int Failed(platform::FileCall call) const;

 private:
  struct Rule {
    platform::FileCall call;
    int count;
    FileFault fault;
    Text part;
    int after;
  };
  FileFault Seen(platform::FileCall call, const Text& path);

  mutable std::mutex mutex_;
  std::vector<Rule> rules_;
  std::vector<std::pair<platform::FileCall, Text>> calls_;
  std::vector<platform::FileCall> failed_;
};

#ifndef _WIN32
// While it lives, file permissions hold for this thread, and the threads it starts, even as root:
// a folder without write permission refuses new files, as it does for any other user.
class PermissionsHold {
 public:
  PermissionsHold();
  ~PermissionsHold();
  PermissionsHold(const PermissionsHold&) = delete;
  PermissionsHold& operator=(const PermissionsHold&) = delete;

 private:
  std::uint32_t saved_[2] = {0, 0};
  bool changed_ = false;
};

// While it lives, no file of this process may grow past the size: a write beyond it fails part way,
// as on a full disk. It holds for root too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  std::uint64_t saved_ = 0;
  void (*savedHandler_)(int) = nullptr;
};
#else
// While it lives, the file is held open as another program may hold it: it can be neither replaced
// nor removed, and read only when othersMayRead (as a scanner holds it).
class HeldFile {
 public:
  explicit HeldFile(const Text& path, bool othersMayRead = false);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool Held() const;

 private:
  void* handle_;
};
#endif
