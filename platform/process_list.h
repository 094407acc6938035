// The processes running on the machine, as plain data: what the program can learn of a program
// that runs (the game's dedicated server) without contacting it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/text.h"

namespace platform {

struct ProcessRow {
  std::uint32_t id = 0;
  // The full path of its executable file, a system path (backslash separators).
  Text executable;
  // What it was started with after the program's own name; none when the system does not let
  // them be read.
  std::optional<std::vector<Text>> arguments;
  bool operator==(const ProcessRow&) const = default;
};

// Every running process whose executable file can be named, in no particular order. A process
// that ends while it is read, has ended (a zombie), or whose executable this user may not see
// (another user's, the system's) is left out. Takes a few milliseconds.
std::vector<ProcessRow> RunningProcesses();

// The file name of a program called name, as this system names executables: Linux the name
// itself, Windows the name and ".exe".
Text ExecutableFileName(const Text& name);

}  // namespace platform
