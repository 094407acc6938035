#include "cli/progress_line.h"

#include "cluster/generate_messages.h"
#include "platform/console.h"

namespace {

constexpr auto kEvery = std::chrono::milliseconds(100);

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

void ProgressLine::Write(const Text& line) {
  // A code page 936 character takes as many columns as it has bytes, so the byte count pads out
  // what the longer line before showed.
  const int width = TextLength(line);
  const int pad = width_ > width ? width_ - width : 0;
  WriteError("\r" + line + Text(static_cast<size_t>(pad), ' ') + (line.empty() ? "\r" : ""));
  width_ = width;
}
