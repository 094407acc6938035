// The reading mode of the programs: started with kModReaderArgument, a program reads the
// modinfo.lua files that the mod scan of the program which started it asks for, one after another,
// and answers with what each gives. A file that crashes Lua or hangs inside it takes this process
// down, never the program the user sees.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/text.h"
#include "mods/mod_reader_process.h"

inline constexpr const char* kModReaderArgument = "--read-mod-info";

// The command that starts the program whose executable is at the path in its reading mode: what
// a program that serves the reading mode hands its mod scans.
ReaderCommand ModReaderCommand(const Text& executable);

// Whether the program was started in the reading mode.
bool IsModReaderCall(int argc, char** argv);

// A job of another kind that the process serves besides modinfo.lua files: the byte its requests
// begin with, and what answers a request (the bytes after that byte) with a frame.
struct ReaderJob {
  char job = 0;
  std::function<std::string(const std::string& request)> answer;
};

// Called with each path before it is read; tests make the process fail with it.
using BeforeReading = std::function<void(const Text& path)>;
// Reads and answers until the input ends; the process's exit code.
int RunModReaderService(const std::vector<ReaderJob>& jobs = {},
                        const BeforeReading& beforeReading = nullptr);
