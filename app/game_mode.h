// The game-mode radios: the mode that was clicked last, for the cluster's game_mode line.
#pragma once

#include "app/program_state.h"

void OnSurvivalModeClicked(ProgramState& state);
void OnWildernessModeClicked(ProgramState& state);
void OnEndlessModeClicked(ProgramState& state);
// Checks the radio of the mode (1, 2 or 3; 0 leaves the radios as they are) and records it, as a
// click on it does.
void ShowGameMode(ProgramState& state, std::int32_t mode);
