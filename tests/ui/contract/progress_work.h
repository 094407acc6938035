// Work for the progress-dialog tests of the real window systems: it reports until the user asks it
// to stop (a minute at most).
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include "ui/progress.h"

inline void WorkUntilCancelled(ProgressSink& sink, std::atomic<bool>& sawCancel,
                               const ProgressState& state = {
                                   "正在复制模组 workshop-1：文件 1/2，0.5/1.0 MB", 500}) {
  const auto start = std::chrono::steady_clock::now();
  while (!sink.CancelRequested() &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
    sink.Report(state);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  sawCancel = sink.CancelRequested();
}

// What the picture of the dialog shows: a long mod name and numbers.
inline const ProgressState kPictureProgress = {
    "正在复制模组 workshop-378160973：文件 6213/13986，41.7/94.0 MB", 444};
