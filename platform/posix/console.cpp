// Linux: the arguments are UTF-8 bytes; the output is bytes in the output encoding.
// Services: ReadCommandLine, PrepareStandardStreams, StandardErrorIsTerminal, TerminalColumns,
// ConsoleProcessCount, WaitForKeyPress, WriteText, InterruptCatch.
#include "platform/console.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "core/codepage.h"
#include "platform/console_state.h"

namespace {

struct sigaction savedInterrupt {};
struct sigaction savedTerminate {};

void NoteInterrupt(int) {
  platform::InterruptNoted() = true;
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const Text utf8 = TextFromCString(argv[i]);
    if (!IsValidUtf8(utf8)) {
      line.error = "argument " + IntToText(i) + " is not UTF-8 text";
      return line;
    }
    line.arguments.push_back(Utf8ToAnsi(utf8));
  }
  return line;
}

void PrepareStandardStreams() {}

bool StandardErrorIsTerminal() {
  return isatty(2) == 1;
}

int TerminalColumns() {
  winsize size{};
  return isatty(2) == 1 && ioctl(2, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

unsigned ConsoleProcessCount() {
  return 0;
}

void WaitForKeyPress() {}

bool WriteText(std::FILE* stream, const Text& text) {
  return WriteEncoded(stream, text);
}

InterruptCatch::InterruptCatch() {
  platform::InterruptNoted() = false;
  struct sigaction noting {};
  noting.sa_handler = NoteInterrupt;
  sigemptyset(&noting.sa_mask);
  // Calls in progress go on: the work checks between its steps.
  noting.sa_flags = SA_RESTART;
  sigaction(SIGINT, &noting, &savedInterrupt);
  sigaction(SIGTERM, &noting, &savedTerminate);
}

InterruptCatch::~InterruptCatch() {
  sigaction(SIGINT, &savedInterrupt, nullptr);
  sigaction(SIGTERM, &savedTerminate, nullptr);
}
