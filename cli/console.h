// The process's command line and standard streams. Inside, texts are code page 936; arguments
// arrive as UTF-8 (Linux) or UTF-16 (Windows), and output leaves as UTF-8 on both.
#pragma once

#include <vector>

#include "core/text.h"

struct CommandLine {
  std::vector<Text> arguments;  // after the program's name
  Text error;                   // an argument that is no valid text; empty when all are
};

CommandLine ReadCommandLine(int argc, char** argv);
// Standard output and error pass bytes through unchanged.
void PrepareStandardStreams();
void WriteOutput(const Text& text);
void WriteError(const Text& text);
// Whether standard error is a terminal (a console on Windows), where a progress line can show.
bool StandardErrorIsTerminal();
