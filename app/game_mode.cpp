#include "app/game_mode.h"

#include <array>

#include "app/main_window_layout.h"
#include "ui/controls.h"

namespace {

// The radios of the modes 1, 2 and 3.
const std::array<const Text*, 3> kModeRadios = {&kSurvivalRadio, &kWildernessRadio, &kEndlessRadio};

void OnModeClicked(ProgramState& state, std::int32_t mode) {
  if (GetChecked(*kModeRadios[static_cast<size_t>(mode - 1)]) != 1) return;
  ShowGameMode(state, mode);
}

}  // namespace

void ShowGameMode(ProgramState& state, std::int32_t mode) {
  if (mode < 1 || mode > 3) return;
  for (std::int32_t radio = 1; radio <= 3; ++radio) {
    SetChecked(*kModeRadios[static_cast<size_t>(radio - 1)], radio == mode ? 1 : 0);
  }
  state.form.gameMode = mode;
}

void OnSurvivalModeClicked(ProgramState& state) {
  OnModeClicked(state, 1);
}

void OnWildernessModeClicked(ProgramState& state) {
  OnModeClicked(state, 2);
}

void OnEndlessModeClicked(ProgramState& state) {
  OnModeClicked(state, 3);
}
