// Faults a test puts in the way of the program's writes, as a full disk or another program would.
#pragma once

#include <cstdint>

#include "core/text.h"

#ifndef _WIN32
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
