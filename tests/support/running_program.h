// A program of the tests' own, started with arguments and killed again: it stands for a program
// that runs (the game's dedicated server) while the code under test looks at the machine's
// processes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text.h"

// The program that sleeps until it is killed, built beside the test programs.
Text SleeperBesideTests();

class RunningProgram {
 public:
  // Starts the executable with the arguments (UTF-8) and returns once it runs its own image; Id()
  // is 0 when it could not be started.
  RunningProgram(const Text& executable, const std::vector<std::string>& arguments);
  // Kills the program and waits until it is gone.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  std::uint32_t Id() const { return id_; }

 private:
  std::uint32_t id_ = 0;
  std::intptr_t handle_ = 0;  // Windows: the process's handle
};
