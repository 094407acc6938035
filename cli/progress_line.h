// The one-line progress display of tamberlode-cli on a terminal: the line is written over in place,
// at most a few times a second, and cleared when the copies end.
#pragma once

#include <chrono>

#include "cluster/generate.h"

class ProgressLine {
 public:
  ProgressLine() = default;
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Shows the progress, unless the line was written a moment ago.
  void Show(const GenerateProgress& progress);

 private:
  void Write(const Text& line);

  std::chrono::steady_clock::time_point shown_{};
  bool waiting_ = false;  // the line shown tells of a wait for a scanner
  int width_ = 0;         // columns of the line on the terminal, at most one less than it has
};
