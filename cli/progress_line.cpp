#include "cli/progress_line.h"

#include "cluster/generate_messages.h"
#include "platform/console.h"

namespace {

constexpr auto kEvery = std::chrono::milliseconds(100);

// The longest start of the line that takes fewer columns than the terminal has, so it never
// wraps: an ASCII character takes one column, any other two (a two-byte code page 936 character
// as many as its bytes, a four-byte one too). Unknown columns leave the line whole.
Text Fitted(const Text& line, int columns, int& width) {
  width = 0;
  size_t end = 0;
  while (end < line.size()) {
    const bool fourBytes = static_cast<unsigned char>(line[end]) >= 0x81 && end + 3 < line.size() &&
                           line[end + 1] >= '0' && line[end + 1] <= '9';
    const int step = fourBytes ? 4 : CharacterStep(line, end);
    if (step <= 0) break;
    const int takes = step == 1 ? 1 : 2;
    if (columns > 0 && width + takes > columns - 1) break;
    width += takes;
    end += static_cast<size_t>(step);
  }
  return line.substr(0, end);
}

}  // namespace

void ProgressLine::Show(const GenerateProgress& progress) {
  const auto now = std::chrono::steady_clock::now();
  // A wait for a scanner shows at once, and so does its end.
  if (width_ > 0 && now - shown_ < kEvery && progress.waitingForScanner == waiting_) return;
  shown_ = now;
  waiting_ = progress.waitingForScanner;
  Write(GenerateProgressText(progress));
}

ProgressLine::~ProgressLine() {
  if (width_ > 0) Write(Text());
}

void ProgressLine::Write(const Text& text) {
  int width = 0;
  const Text line = Fitted(text, TerminalColumns(), width);
  const int pad = width_ > width ? width_ - width : 0;
  WriteError("\r" + line + Text(static_cast<size_t>(pad), ' ') + (line.empty() ? "\r" : ""));
  width_ = width;
}
