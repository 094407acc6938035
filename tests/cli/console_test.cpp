// tamberlode-cli in a Windows console: the console is given characters, so Chinese shows right
// whatever the console's code page.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/codepage.h"
#include "tests/cli/cli_fixture.h"

namespace {

// A console of this test's own, taken away again at the end.
class OwnConsole {
 public:
  OwnConsole() {
    FreeConsole();
    ready_ = AllocConsole() != FALSE;
  }
  ~OwnConsole() { FreeConsole(); }
  bool Ready() const { return ready_; }

  // Every character the console's screen buffer shows, row after row.
  static std::u16string Screen() {
    HANDLE output =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::u16string screen;
    if (output != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(output, &info)) {
      const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
      std::wstring buffer(cells, L' ');
      DWORD read = 0;
      ReadConsoleOutputCharacterW(output, buffer.data(), cells, COORD{0, 0}, &read);
      screen.assign(buffer.begin(), buffer.begin() + read);
    }
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    return screen;
  }

 private:
  bool ready_ = false;
};

// Runs the program in the console this process has, and waits for it.
int RunInConsole(const Text& program, const std::u16string& arguments) {
  std::u16string commandLine = u"\"" + Utf16FromAnsi(program) + u"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, reinterpret_cast<wchar_t*>(commandLine.data()), nullptr, nullptr,
                      FALSE, 0, nullptr, nullptr, &startup, &process)) {
    return -1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

using ConsoleTest = CliTest;

TEST_F(ConsoleTest, ChineseShowsRightInAConsoleOfAnyCodePage) {
  OwnConsole console;
  if (!console.Ready()) GTEST_SKIP() << "no console can be made here";
  const Text run = NewCliRun("run", Settings(Client(), Folder("server")));
  // A code page that has no Chinese at all: UTF-8 bytes would show as other characters.
  SetConsoleOutputCP(437);
  EXPECT_EQ(RunInConsole(run + "\\tamberlode-cli.exe", u"mods"), 0);
  const std::u16string screen = OwnConsole::Screen();
  EXPECT_NE(screen.find(u"模组一"), std::u16string::npos);
  EXPECT_NE(screen.find(u"第四"), std::u16string::npos);
  EXPECT_NE(screen.find(u"\\客户端\\mods\\workshop-1\\modinfo.lua"), std::u16string::npos);
}

TEST_F(ConsoleTest, ErrorsToTheConsoleShowRightToo) {
  OwnConsole console;
  if (!console.Ready()) GTEST_SKIP() << "no console can be made here";
  const Text run = NewCliRun("run", std::nullopt);
  SetConsoleOutputCP(437);
  EXPECT_EQ(RunInConsole(run + "\\tamberlode-cli.exe", u"generate --mode 创造"), 2);
  EXPECT_NE(OwnConsole::Screen().find(u"--mode: '创造'"), std::u16string::npos);
}

}  // namespace
#endif
