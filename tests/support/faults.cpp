#include "tests/support/faults.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  struct rlimit limit {};
  getrlimit(RLIMIT_FSIZE, &limit);
  saved_ = limit.rlim_cur;
  // The write fails with an error instead of ending the process.
  savedHandler_ = signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  struct rlimit limit {};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = saved_;
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, savedHandler_);
}
#else
#include <windows.h>

#include "platform/win32/wide.h"

HeldFile::HeldFile(const Text& path, bool othersMayRead)
    : handle_(CreateFileW(platform::Wide(path).c_str(), GENERIC_READ,
                          othersMayRead ? FILE_SHARE_READ : 0, nullptr, OPEN_EXISTING, 0,
                          nullptr)) {}

HeldFile::~HeldFile() {
  if (Held()) CloseHandle(handle_);
}

bool HeldFile::Held() const {
  return handle_ != INVALID_HANDLE_VALUE;
}
#endif
