#include "app/game_mode.h"

#include "app/main_window_layout.h"
#include "platform/window_system.h"

std::int32_t GameMode = 0;

namespace {

void OnModeClicked(const Text& radio, const Text& first, const Text& second, std::int32_t mode) {
  if (GetChecked(radio) != 1) return;
  SetChecked(first, 0);
  SetChecked(second, 0);
  GameMode = mode;
}

}  // namespace

void OnSurvivalModeClicked() {
  OnModeClicked(kSurvivalRadio, kWildernessRadio, kEndlessRadio, 1);
}

void OnWildernessModeClicked() {
  OnModeClicked(kWildernessRadio, kSurvivalRadio, kEndlessRadio, 2);
}

void OnEndlessModeClicked() {
  OnModeClicked(kEndlessRadio, kWildernessRadio, kSurvivalRadio, 3);
}
