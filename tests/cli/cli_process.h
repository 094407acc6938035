// Runs a program as a child process and collects what it wrote.
#pragma once

#include <string>
#include <vector>

#include "core/text.h"

struct ProcessResult {
  int exitCode = -1;  // -1 when it could not be started or did not exit normally
  std::string out;    // the bytes of standard output
  std::string err;    // the bytes of standard error
};

// The arguments are UTF-8; the child gets them as its system passes text (UTF-8 argv on Linux,
// a UTF-16 command line on Windows).
ProcessResult RunProcess(const Text& program, const std::vector<std::string>& arguments);

#ifndef _WIN32
// Starts the program with its standard output and error going to the descriptors; the child's
// process id, or -1.
int StartProcess(const Text& program, const std::vector<std::string>& arguments, int output,
                 int error);
#endif
