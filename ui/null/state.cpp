// Services (inside the backend): S, Find.
#include "ui/null/state.h"

namespace null_ui {

State& S() {
  static State state;
  return state;
}

Control* Find(const Text& name) {
  auto it = S().controls.find(name);
  return it == S().controls.end() ? nullptr : &it->second;
}

}  // namespace null_ui
