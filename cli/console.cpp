#include "cli/console.h"

#include <cstdio>

#include "core/codepage.h"

namespace {

void Write(std::FILE* stream, const Text& text) {
  const Bytes utf8 = AnsiToUtf8Bytes(text);
  std::fwrite(utf8.data.data(), 1, utf8.data.size(), stream);
  std::fflush(stream);
}

}  // namespace

void WriteOutput(const Text& text) {
  Write(stdout, text);
}

void WriteError(const Text& text) {
  Write(stderr, text);
}
