// Windows: the arguments are read from the UTF-16 command line, since the narrow argv loses every
// character outside the ANSI code page; a console is written with its wide-character output, a
// file or a pipe in the output encoding.
// Services: ReadCommandLine, PrepareStandardStreams, StandardErrorIsTerminal, TerminalColumns,
// ConsoleProcessCount, WaitForKeyPress, WriteText, InterruptCatch.
#include <windows.h>
// After windows.h, which it needs.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/codepage.h"
#include "platform/console.h"
#include "platform/console_state.h"

namespace {

// Runs on a thread of its own: Ctrl+C and Ctrl+Break are noted, and the process goes on; what
// else comes (the console closed, the user logging off) ends it as usual.
BOOL WINAPI NoteInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  platform::InterruptNoted() = true;
  return TRUE;
}

bool PairedSurrogates(const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

}  // namespace

CommandLine ReadCommandLine(int, char**) {
  CommandLine line;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) {
    line.error = "the command line cannot be read";
    return line;
  }
  for (int i = 1; i < count; ++i) {
    const std::u16string utf16(reinterpret_cast<const char16_t*>(wide[i]));
    if (!PairedSurrogates(utf16)) {
      line.error = "argument " + IntToText(i) + " is not valid text";
      break;
    }
    line.arguments.push_back(AnsiFromUtf16(utf16));
  }
  LocalFree(wide);
  return line;
}

void PrepareStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

bool StandardErrorIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

int TerminalColumns() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info)) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

unsigned ConsoleProcessCount() {
  // Room for a few; the count comes back even when they do not fit.
  DWORD processes[4] = {};
  return GetConsoleProcessList(processes, 4);
}

void WaitForKeyPress() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (input == nullptr || input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) return;
  FlushConsoleInputBuffer(input);
  for (;;) {
    INPUT_RECORD record{};
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return;
    // A key going down; not the release of the one that started the program.
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

InterruptCatch::InterruptCatch() {
  platform::InterruptNoted() = false;
  SetConsoleCtrlHandler(NoteInterrupt, TRUE);
}

InterruptCatch::~InterruptCatch() {
  SetConsoleCtrlHandler(NoteInterrupt, FALSE);
}

bool WriteText(std::FILE* stream, const Text& text) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
    return WriteEncoded(stream, text);
  }
  // A console shows characters, not bytes: UTF-8 bytes would be read in its code page.
  const std::u16string wide = Utf16FromAnsi(text);
  constexpr size_t kChunk = 4096;
  size_t done = 0;
  while (done < wide.size()) {
    size_t count = std::min(wide.size() - done, kChunk);
    // A surrogate pair stays in one call.
    if (done + count < wide.size() && wide[done + count - 1] >= 0xD800 &&
        wide[done + count - 1] <= 0xDBFF) {
      --count;
    }
    DWORD written = 0;
    if (!WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(count), &written, nullptr) ||
        written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}
