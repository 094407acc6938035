// Work the window answers through: it runs on a worker thread while the main window keeps taking
// input and running its handlers.
#pragma once

#include <functional>

#include "core/text.h"
#include "ui/progress.h"

// Runs the work on a worker thread while this, the window's thread, goes on handling the main
// window's events: the window paints, moves and takes input as usual, so a handler that needs the
// work's result is kept off by the caller (its button disabled, a busy line). With a title, work
// that takes longer than about a second shows a progress dialog owned by the main window with the
// latest report and 取消, which asks the work to stop. Closing the main window asks the same; the
// window closes once the work has returned. onTick, when given, runs on the window's thread
// between events: there the window takes what the work handed over so far. Runs may nest (a
// handler run meanwhile may start another, and the outer runs' onTick go on meanwhile); each
// returns once its own work has returned.
WorkEnd RunWhileAnswering(const Text& title, const std::function<void(ProgressSink&)>& work,
                          const std::function<void()>& onTick = nullptr);
