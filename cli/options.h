// The command line of tamberlode-cli, read into plain values. Texts are code page 936.
#pragma once

#include <vector>

#include "core/text.h"

enum class CliCommand { Mods, Generate, Help, Version };

struct CliOptions {
  CliCommand command = CliCommand::Help;
  // Folders as given on the command line; empty: not given.
  Text client;
  Text server;
  // The form; empty texts and names are what an untouched form holds.
  Text token;
  Text name;
  Text description;
  Text password;
  Text maxPlayers;  // the text of a players item
  bool pvp = false;
  bool console = false;
  Text modeRadio;         // the name of the mode radio to click
  std::vector<int> mods;  // row numbers as the mods command prints them
  bool copyToDocuments = true;
};

struct ParsedCommandLine {
  CliOptions options;
  Text error;  // empty when the command line is good
};

// The arguments after the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<Text>& arguments);
