// The process's command line and standard streams, for a program that runs in a console (the
// command line; the window program has none). Inside, texts are code page 936; arguments
// arrive as UTF-8 (Linux) or UTF-16 (Windows). Output leaves as UTF-8, or as GBK when asked for
// (what cmd's "for /f" and findstr read in code page 936), except to a Windows console, which is
// given the characters themselves, whatever its code page.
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

enum class OutputEncoding {
  Utf8,
  Gbk,  // code page 936; a character it cannot write is written as "?"
};
// How standard output and error are written from now on where they are no Windows console (a
// file, a pipe, a Linux terminal): UTF-8 unless set.
void SetOutputEncoding(OutputEncoding encoding);

void WriteOutput(const Text& text);
void WriteError(const Text& text);
// Whether standard error is a terminal (a console on Windows), where a progress line can show.
bool StandardErrorIsTerminal();
// The columns of the terminal (console window) standard error shows in; 0 when it is none or its
// width is unknown.
int TerminalColumns();
// How many processes share the program's console: 1 when the console was made for the program
// alone, as for one double-clicked in Explorer, which closes with it. 0 without a console, and
// always on Linux, where a terminal is never made for one program.
unsigned ConsoleProcessCount();
// Waits for a key pressed in the program's console; returns at once without one.
void WaitForKeyPress();
// False once a write to standard output or error failed (a full disk, a closed console).
bool AllWritesSucceeded();

// Each build's way of writing the text to the stream, flushed; false when it did not all get
// there.
bool WriteText(std::FILE* stream, const Text& text);
// The text as bytes in the output encoding, flushed.
bool WriteEncoded(std::FILE* stream, const Text& text);

// While one lives, Ctrl+C and Ctrl+Break (SIGINT and SIGTERM on Linux) do not end the process:
// each is noted for InterruptRequested, so the work running can stop where it leaves every file
// whole, as a 取消 in the window does. One at a time.
class InterruptCatch {
 public:
  InterruptCatch();
  ~InterruptCatch();
  InterruptCatch(const InterruptCatch&) = delete;
  InterruptCatch& operator=(const InterruptCatch&) = delete;
};
// Whether the user pressed Ctrl+C (or Ctrl+Break) while an InterruptCatch lived.
bool InterruptRequested();
