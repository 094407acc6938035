#include "tests/support/faults.h"

#include <algorithm>

FileCallFaults::FileCallFaults() {
  platform::SetFileCallSeam(
      [this](platform::FileCall call, const Text& path) { return Seen(call, path); });
}

FileCallFaults::~FileCallFaults() {
  platform::SetFileCallSeam(nullptr);
}

void FileCallFaults::Fail(platform::FileCall call, int count, FileFault fault, const Text& pathPart,
                          int after) {
  const std::lock_guard<std::mutex> lock(mutex_);
  rules_.push_back({call, count, fault, pathPart, after});
}

std::vector<std::pair<platform::FileCall, Text>> FileCallFaults::Calls() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

int FileCallFaults::Failed(platform::FileCall call) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(std::count(failed_.begin(), failed_.end(), call));
}

FileFault FileCallFaults::Seen(platform::FileCall call, const Text& path) {
  const std::lock_guard<std::mutex> lock(mutex_);
  calls_.emplace_back(call, path);
  for (Rule& rule : rules_) {
    if (rule.call != call || rule.count == 0 || path.find(rule.part) == Text::npos) continue;
    if (rule.after > 0) {
      --rule.after;
      continue;
    }
    if (rule.count > 0) --rule.count;
    failed_.push_back(call);
    return rule.fault;
  }
  return FileFault::None;
}

#ifndef _WIN32
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kOverrides =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool Capabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

PermissionsHold::PermissionsHold() {
  __user_cap_data_struct data[2] = {};
  if (!Capabilities(data)) return;
  saved_[0] = data[0].effective;
  // Out of the effective set only: they stay permitted, so the destructor can take them back.
  data[0].effective &= ~kOverrides;
  changed_ = SetCapabilities(data);
}

PermissionsHold::~PermissionsHold() {
  if (!changed_) return;
  __user_cap_data_struct data[2] = {};
  if (!Capabilities(data)) return;
  data[0].effective = saved_[0];
  SetCapabilities(data);
}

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
