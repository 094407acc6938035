// Services: SetOutputEncoding, WriteOutput, WriteError, AllWritesSucceeded, WriteEncoded,
// InterruptRequested (the rest are each build's).
#include "platform/console.h"

#include <algorithm>
#include <atomic>

#include "core/codepage.h"
#include "platform/console_state.h"

namespace {

// A progress line may be written from the generation's own thread.
std::atomic<bool> writeFailed{false};
std::atomic<OutputEncoding> outputEncoding{OutputEncoding::Utf8};

// Code page 936 bytes as they are; a character held in its GB18030 four-byte form (a second byte
// that is a digit, which no two-byte character has) has none there.
Bytes GbkBytes(const Text& text) {
  Bytes bytes;
  for (size_t i = 0; i < text.size();) {
    const bool fourBytes = static_cast<unsigned char>(text[i]) >= 0x81 && i + 3 < text.size() &&
                           text[i + 1] >= '0' && text[i + 1] <= '9';
    const size_t step = fourBytes ? 4 : static_cast<size_t>(std::max(CharacterStep(text, i), 1));
    if (fourBytes) {
      bytes.data += '?';
    } else {
      bytes.data.append(text, i, step);
    }
    i += step;
  }
  return bytes;
}

}  // namespace

void SetOutputEncoding(OutputEncoding encoding) {
  outputEncoding = encoding;
}

bool WriteEncoded(std::FILE* stream, const Text& text) {
  const Bytes bytes =
      outputEncoding == OutputEncoding::Gbk ? GbkBytes(text) : AnsiToUtf8Bytes(text);
  const bool written =
      std::fwrite(bytes.data.data(), 1, bytes.data.size(), stream) == bytes.data.size();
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

bool InterruptRequested() {
  return platform::InterruptNoted().load();
}
