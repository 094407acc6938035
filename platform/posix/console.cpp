// Linux: the arguments and the output are UTF-8 bytes.
#include <unistd.h>

#include "platform/console.h"
#include "core/codepage.h"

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

bool WriteText(std::FILE* stream, const Text& text) {
  return WriteUtf8(stream, text);
}
