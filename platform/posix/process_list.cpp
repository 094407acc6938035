// Linux: the processes as /proc shows them.
// Services: RunningProcesses, ExecutableFileName.
#include "platform/process_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "core/codepage.h"
#include "platform/native_paths.h"

namespace platform {

namespace {

// The target of the process's exe link; empty for a zombie, a kernel thread, another user's
// process, or one that is gone.
std::string ExecutableOf(const std::string& process) {
  const std::string link = process + "/exe";
  std::string target(256, '\0');
  for (;;) {
    const ssize_t length = readlink(link.c_str(), target.data(), target.size());
    if (length < 0) return std::string();
    if (static_cast<size_t>(length) < target.size()) {
      target.resize(static_cast<size_t>(length));
      break;
    }
    target.resize(target.size() * 2);
  }
  // A file replaced while it runs (a server updated under it) is still that program.
  const std::string deleted = " (deleted)";
  if (target.size() > deleted.size() &&
      target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0) {
    target.resize(target.size() - deleted.size());
  }
  return target;
}

// The arguments after the program's name; none when they cannot be read. A zombie's are empty.
std::optional<std::vector<Text>> ArgumentsOf(const std::string& process) {
  const int file = open((process + "/cmdline").c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  bool read = true;
  for (;;) {
    const ssize_t n = ::read(file, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      read = n == 0;
      break;
    }
  }
  close(file);
  if (!read) return std::nullopt;
  std::vector<Text> arguments;
  size_t start = bytes.find('\0');  // the program's own name goes
  while (start != std::string::npos && start + 1 < bytes.size()) {
    const size_t end = bytes.find('\0', start + 1);
    arguments.push_back(Utf8ToAnsi(bytes.substr(start + 1, end - start - 1)));
    start = end;
  }
  return arguments;
}

}  // namespace

std::vector<ProcessRow> RunningProcesses() {
  std::vector<ProcessRow> rows;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return rows;
  while (const dirent* entry = readdir(proc)) {
    const std::string name = entry->d_name;
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos ||
        name.size() > 9) {
      continue;
    }
    const std::string process = "/proc/" + name;
    const std::string executable = ExecutableOf(process);
    if (executable.empty()) continue;
    ProcessRow row;
    row.id = static_cast<std::uint32_t>(std::stoul(name));
    row.executable = PathText(executable);
    row.arguments = ArgumentsOf(process);
    rows.push_back(std::move(row));
  }
  closedir(proc);
  return rows;
}

Text ExecutableFileName(const Text& name) {
  return name;
}

}  // namespace platform
