// The command line of tamberlode-cli, read into plain values. Texts are code page 936.
#pragma once

#include <cstdint>
#include <vector>

#include "core/text.h"

enum class CliCommand { Mods, Generate, Help, Version };

struct CliOptions {
  CliCommand command = CliCommand::Help;
  // Folders as given on the command line; empty: not given.
  Text client;
  Text server;
  // The form; left out, each is what an untouched form holds.
  Text token;
  Text name;
  Text description;
  Text password;
  std::int32_t maxPlayers = 12;
  bool pvp = false;
  bool console = false;
  std::int32_t gameMode = 0;  // 0: no mode radio clicked
  std::vector<int> mods;      // row numbers as the mods command prints them
  bool copyToDocuments = true;
  bool quiet = false;  // no progress line while the mods are copied
};

struct ParsedCommandLine {
  CliOptions options;
  Text error;  // empty when the command line is good
};

// The arguments after the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<Text>& arguments);
