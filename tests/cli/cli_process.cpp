#include "tests/cli/cli_process.h"

#include "core/codepage.h"
#include "platform/native_paths.h"

#ifdef _WIN32
#include <windows.h>

#include <functional>
#include <thread>

#include "platform/win32/command_line.h"
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

#ifdef _WIN32

namespace {

void ReadAll(HANDLE pipe, std::string& into) {
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &read, nullptr) && read > 0)
    into.append(buffer, read);
}

}  // namespace

ProcessResult RunProcess(const Text& program, const std::vector<std::string>& arguments) {
  ProcessResult result;
  const std::u16string path16 = Utf16FromAnsi(program);
  const std::wstring path(path16.begin(), path16.end());
  std::wstring commandLine = platform::QuotedArgument(path);
  for (const std::string& argument : arguments) {
    const std::u16string argument16 = Utf8ToUtf16(argument);
    commandLine += L' ';
    commandLine += platform::QuotedArgument(std::wstring(argument16.begin(), argument16.end()));
  }

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0)) return result;
  if (!CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    CloseHandle(outRead);
    CloseHandle(outWrite);
    return result;
  }
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (started) {
    // Both pipes are drained at once, so a child that fills one never waits on the other.
    std::thread errReader(ReadAll, errRead, std::ref(result.err));
    ReadAll(outRead, result.out);
    errReader.join();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) result.exitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(outRead);
  CloseHandle(errRead);
  return result;
}

#else

int StartProcess(const Text& program, const std::vector<std::string>& arguments, int output,
                 int error) {
  const std::string path = platform::NativePath(program).string();
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(output, 1);
    dup2(error, 2);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  return child;
}

ProcessResult RunProcess(const Text& program, const std::vector<std::string>& arguments) {
  ProcessResult result;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  if (pipe2(err, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    return result;
  }
  const pid_t child = StartProcess(program, arguments, out[1], err[1]);
  close(out[1]);
  close(err[1]);
  // Both pipes are drained at once, so a child that fills one never waits on the other.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&result.out, &result.err};
  int open = child > 0 ? 2 : 0;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        fds[i].fd = -1;
        --open;
      }
    }
  }
  close(out[0]);
  close(err[0]);
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  }
  return result;
}

#endif
