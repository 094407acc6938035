// What a row of the mod list shows of a mod: the window shows it in Chinese, the command line
// prints it in words scripts read. One function gives both, so the two never tell a mod apart.
#pragma once

#include <optional>
#include <vector>

#include "core/text.h"
#include "mods/listed_mod.h"
#include "mods/server_copy.h"

enum class CellWords { Window, CommandLine };

struct ModRowCells {
  Text number;  // counted from 1
  Text name;
  Text kind;        // who needs the mod
  Text serverCopy;  // the server's copy of it; "unknown" while it is not compared
  Text path;        // of the modinfo.lua that was read, as the user reads paths
};

ModRowCells RowCells(int number, const ListedMod& mod, const std::optional<ServerCopy>& copy,
                     CellWords words);

// What the window says of the mod when the pointer rests on its row: why the game will not run
// it on the server, and what it needs that is not installed among the mods; empty when nothing.
Text RowNote(const ListedMod& mod, const std::vector<ListedMod>& mods);
