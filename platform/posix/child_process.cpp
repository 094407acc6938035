// Linux: a helper process over one socket pair, which serves as its standard input and output.
// A socket, unlike a pipe, can be written without SIGPIPE ending the program when the helper has
// gone.
// Services: ChildProcess, PrepareHelperProcess, ReadFromParent, WriteToParent.
#include "platform/child_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/file_calls.h"
#include "platform/native_paths.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::chrono::milliseconds kEndingWait{2000};

}  // namespace

ChildProcess::~ChildProcess() {
  if (process_ < 0) return;
  shutdown(static_cast<int>(input_), SHUT_WR);
  const auto until = std::chrono::steady_clock::now() + kEndingWait;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    const pid_t ended = waitpid(static_cast<pid_t>(process_), &status, WNOHANG);
    if (ended != 0) {
      process_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Kill();
}

bool ChildProcess::Start(const Text& executable, const std::vector<Text>& arguments) {
  Kill();
  startFault_ = FileFault::None;
  int sockets[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    startFault_ = LastErrorFault();
    return false;
  }
  const std::string program = NativePath(executable).string();
  std::vector<std::string> texts{program};
  for (const Text& argument : arguments) texts.push_back(NativePath(argument).string());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 leaves the copies open across exec; every other descriptor of the program closes.
  posix_spawn_file_actions_adddup2(&actions, sockets[1], 0);
  posix_spawn_file_actions_adddup2(&actions, sockets[1], 1);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(sockets[1]);
  if (failed != 0) {
    close(sockets[0]);
    startFault_ = FaultOfError(static_cast<unsigned long>(failed));
    return false;
  }
  process_ = pid;
  input_ = sockets[0];
  output_ = sockets[0];
  return true;
}

bool ChildProcess::Running() const {
  return process_ >= 0;
}

bool ChildProcess::Send(std::string_view bytes) {
  if (process_ < 0) return false;
  while (!bytes.empty()) {
    const ssize_t sent = send(static_cast<int>(input_), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

ChildProcess::Received ChildProcess::Receive(std::string& into, std::chrono::milliseconds wait) {
  if (process_ < 0) return Received::Ended;
  pollfd ready{static_cast<int>(output_), POLLIN, 0};
  const int polled = poll(&ready, 1, static_cast<int>(wait.count()));
  if (polled == 0) return Received::TimedOut;
  if (polled < 0) return errno == EINTR ? Received::TimedOut : Received::Ended;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(static_cast<int>(output_), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return Received::Ended;
    into.append(buffer, static_cast<size_t>(got));
    return Received::Data;
  }
}

void ChildProcess::Kill() {
  if (process_ >= 0) {
    kill(static_cast<pid_t>(process_), SIGKILL);
    int status = 0;
    while (waitpid(static_cast<pid_t>(process_), &status, 0) < 0 && errno == EINTR) {
    }
    process_ = -1;
  }
  Close();
}

void ChildProcess::Close() {
  if (input_ >= 0) close(static_cast<int>(input_));
  input_ = -1;
  output_ = -1;
  event_ = -1;  // Windows only
}

void PrepareHelperProcess() {}

bool ReadFromParent(std::string& into) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(0, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into.append(buffer, static_cast<size_t>(got));
    return true;
  }
}

bool WriteToParent(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(1, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace platform
