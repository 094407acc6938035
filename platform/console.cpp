#include "platform/console.h"

#include <atomic>

#include "core/codepage.h"

namespace {

// A progress line may be written from the generation's own thread.
std::atomic<bool> writeFailed{false};

}  // namespace

bool WriteUtf8(std::FILE* stream, const Text& text) {
  const Bytes utf8 = AnsiToUtf8Bytes(text);
  const bool written =
      std::fwrite(utf8.data.data(), 1, utf8.data.size(), stream) == utf8.data.size();
  return std::fflush(stream) == 0 && written;
}

void WriteOutput(const Text& text) {
  if (!WriteText(stdout, text)) writeFailed = true;
}

void WriteError(const Text& text) {
  if (!WriteText(stderr, text)) writeFailed = true;
}

bool AllWritesSucceeded() {
  return !writeFailed;
}
