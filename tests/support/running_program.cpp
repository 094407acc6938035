#include "tests/support/running_program.h"

#include "core/codepage.h"
#include "core/paths.h"
#include "platform/files.h"
#include "platform/native_paths.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/command_line.h"
#include "platform/win32/wide.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

Text SleeperBesideTests() {
#ifdef _WIN32
  return FolderOfPath(platform::ExecutablePath()) + "\\test_sleeper.exe";
#else
  return FolderOfPath(platform::ExecutablePath()) + "\\test_sleeper";
#endif
}

#ifdef _WIN32

RunningProgram::RunningProgram(const Text& executable, const std::vector<std::string>& arguments) {
  const std::wstring path = platform::Wide(executable);
  std::wstring commandLine = platform::QuotedArgument(path);
  for (const std::string& argument : arguments) {
    commandLine += L' ';
    commandLine += platform::QuotedArgument(platform::Wide(Utf8ToAnsi(argument)));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &process)) {
    return;
  }
  CloseHandle(process.hThread);
  handle_ = reinterpret_cast<std::intptr_t>(process.hProcess);
  id_ = process.dwProcessId;
}

RunningProgram::~RunningProgram() {
  if (handle_ == 0) return;
  HANDLE process = reinterpret_cast<HANDLE>(handle_);
  TerminateProcess(process, 1);
  WaitForSingleObject(process, INFINITE);
  CloseHandle(process);
}

#else

RunningProgram::RunningProgram(const Text& executable, const std::vector<std::string>& arguments) {
  const std::string path = platform::NativePath(executable).string();
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // The pipe closes in the child when it runs the program: until then the child is still a copy
  // of this one, with this one's image and arguments.
  int started[2];
  if (pipe2(started, O_CLOEXEC) != 0) return;
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  close(started[1]);
  if (child < 0) {
    close(started[0]);
    return;
  }
  char byte = 0;
  while (read(started[0], &byte, 1) < 0 && errno == EINTR) {
  }
  close(started[0]);
  id_ = static_cast<std::uint32_t>(child);
}

RunningProgram::~RunningProgram() {
  if (id_ == 0) return;
  kill(static_cast<pid_t>(id_), SIGKILL);
  int status = 0;
  while (waitpid(static_cast<pid_t>(id_), &status, 0) < 0 && errno == EINTR) {
  }
}

#endif
