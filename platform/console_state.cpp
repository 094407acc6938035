// Services: InterruptNoted.
#include "platform/console_state.h"

namespace platform {

std::atomic<bool>& InterruptNoted() {
  static std::atomic<bool> noted{false};
  return noted;
}

}  // namespace platform
