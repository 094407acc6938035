// The game-mode radios: the mode that was clicked last, for the cluster's game_mode line.
#pragma once

#include <cstdint>

// 0 until a handled radio is clicked; then 1 生存模式, 2 荒野模式, 3 无尽模式.
extern std::int32_t GameMode;

void OnSurvivalModeClicked();
void OnWildernessModeClicked();
void OnEndlessModeClicked();
