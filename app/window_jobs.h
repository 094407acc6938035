// Reading the window waits for, run beside it so that it keeps answering.
#pragma once

#include <functional>
#include <optional>

#include "app/program_state.h"
#include "core/text.h"
#include "lua/unreadable_file.h"
#include "mods/listed_mod.h"
#include "world/world_options_load.h"

// Runs the reading on a worker thread while the window answers (see RunWhileAnswering): the
// button that needs it is disabled and the status line says "正在读取" what until it returns;
// after a second a progress dialog says the same, with 取消. The reading touches neither the
// window nor the program's state; it is given what asks it to stop: 取消, or closing the main
// window, which it heeds at once. False when the main window was closed meanwhile, or 取消 was
// pressed: the caller then leaves the result.
bool ReadBesideWindow(const Text& what, const Text& waitingButton,
                      const std::function<void(const StopAsked&)>& read);

// The world's options read from the game's scripts beside the window, which the world button
// waits for; none when the window was closed or the reading cancelled meanwhile.
std::optional<WorldOptionsLoad> LoadWorldOptionsBesideWindow(const ProgramState& state);
// The mod's options read beside the window (see ReadModOptions), which the options button
// waits for, into the mod, and why the file could not be read, if it could not.
struct ModOptionsRead {
  ListedMod* mod;  // the mod in the list
  std::optional<UnreadableFile> unreadable;
};
// None when the window was closed, the reading cancelled or the list read anew meanwhile, or when
// another mod's options are being read.
std::optional<ModOptionsRead> ReadModOptionsBesideWindow(ProgramState& state, ListedMod& selected);
