// Test programs serve as the mod scan's reading process, as the real programs do. A test can make
// that process crash on a job by putting the marker below in its mod's key or the path it reads.
#pragma once

#include "core/text.h"
#include "mods/mod_info_job.h"

inline const Text kCrashTheReader = "crash-the-reader";
// And one that makes it stall on the file until it is ended.
inline const Text kStallTheReader = "stall-the-reader";

// The reading process of this test program: the program itself in its reading mode.
ReaderCommand TestReader();

// Started with this argument and a modinfo.lua's path, a test program hands the file to its
// reading process, which stalls on it, and waits to be ended: a program with a busy reading
// process, for a test to kill.
inline constexpr const char* kHoldAStalledReader = "--hold-a-stalled-reader";
// When the program was started so, holds the reader until it is ended; false otherwise.
bool HeldAStalledReader(int argc, char** argv);

// When the program was started as a reading process, serves it and sets the exit code.
bool ServedModReader(int argc, char** argv, int& exitCode);
