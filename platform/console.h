// The process's command line and standard streams, for a program that runs in a console (the
// command line; the window program has none). Inside, texts are code page 936; arguments
// arrive as UTF-8 (Linux) or UTF-16 (Windows). Output leaves as UTF-8, except to a Windows
// console, which is given the characters themselves, whatever its code page.
#pragma once

#include <cstdio>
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
// False once a write to standard output or error failed (a full disk, a closed console).
bool AllWritesSucceeded();

// Each build's way of writing the text to the stream, flushed; false when it did not all get
// there.
bool WriteText(std::FILE* stream, const Text& text);
// The text as UTF-8 bytes, flushed.
bool WriteUtf8(std::FILE* stream, const Text& text);
