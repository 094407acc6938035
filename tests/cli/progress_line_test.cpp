// The progress line of tamberlode-cli: on a terminal's standard error while the mods are copied,
// and gone before the messages; nothing with --quiet (nor when standard error is no terminal, which
// every other test of the command line shows with its empty standard error).
#ifndef _WIN32
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/native_paths.h"
#include "tests/cli/cli_fixture.h"

namespace {

// Runs the program with a terminal as its standard error; what the terminal showed.
std::string RunOnTerminal(const Text& program, const std::vector<std::string>& arguments) {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return "<no terminal>";
  // The child must not keep the terminal's other end open, or the reading below never ends.
  fcntl(master, F_SETFD, FD_CLOEXEC);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t child = StartProcess(program, arguments, null, slave);
  close(null);
  close(slave);
  std::string shown;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // the terminal closes with the program
    shown.append(buffer, static_cast<size_t>(n));
  }
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  return shown;
}

// Runs the program with a terminal of the width as its standard error; what the terminal showed.
std::string RunOnTerminalOfWidth(const Text& program, const std::vector<std::string>& arguments,
                                 unsigned short columns) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = columns;
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return "<no terminal>";
  fcntl(master, F_SETFD, FD_CLOEXEC);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const pid_t child = StartProcess(program, arguments, null, slave);
  close(null);
  close(slave);
  std::string shown;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    shown.append(buffer, static_cast<size_t>(n));
  }
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  return shown;
}

using ProgressLineTest = CliTest;

TEST_F(ProgressLineTest, ShowsOnATerminalUnlessQuiet) {
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  const CliRunEnvironment environment(run);
  const std::vector<std::string> generate = {"generate", "--mod", "1",
                                             "--mod",    "2",     "--no-server-copy"};
  const std::string shown = RunOnTerminal(run + "\\tamberlode-cli", generate);
  // The count first, with no mod yet; the line is cleared with spaces and a carriage return.
  EXPECT_NE(shown.find(Utf8(u8"\r正在复制模组：文件 0/4，0.0/0.0 MB")), std::string::npos) << shown;
  // Built from a named blank: GCC 12 at -O3 warns falsely about "\r" + a temporary string.
  const std::string blank(std::string("正在复制模组：文件 0/4，0.0/0.0 MB").size(), ' ');
  EXPECT_NE(shown.find("\r" + blank + "\r"), std::string::npos) << shown;

  std::vector<std::string> quiet = generate;
  quiet.push_back("--quiet");
  EXPECT_EQ(RunOnTerminal(run + "\\tamberlode-cli", quiet), "");
}

// A line wider than the terminal would wrap, and each redraw would leave a line behind: it is cut
// to one column less than the terminal has, a Chinese character taking two.
TEST_F(ProgressLineTest, FitsTheTerminalsWidth) {
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  const CliRunEnvironment environment(run);
  const std::vector<std::string> generate = {"generate", "--mod", "1",
                                             "--mod",    "2",     "--no-server-copy"};
  const std::string shown = RunOnTerminalOfWidth(run + "\\tamberlode-cli", generate, 20);
  // 正在复制模组： and 文件 take 18 columns, the space one more: 19 of the 20.
  EXPECT_NE(shown.find(Utf8(u8"\r正在复制模组：文件 \r")), std::string::npos) << shown;
  EXPECT_EQ(shown.find("0/4"), std::string::npos) << shown;
}

}  // namespace
#endif
