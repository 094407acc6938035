// Windows threads with a given stack size.
// Services: RunOnLargeStack.
#include <windows.h>
// windows.h first.
#include <process.h>

#include "platform/large_stack.h"

namespace platform {

bool RunOnLargeStack(const std::function<void()>& work, std::size_t stackBytes) {
  // Through the C runtime, which the work uses (exceptions, locales).
  const uintptr_t started = _beginthreadex(
      nullptr, static_cast<unsigned>(stackBytes),
      [](void* argument) -> unsigned {
        (*static_cast<const std::function<void()>*>(argument))();
        return 0;
      },
      const_cast<std::function<void()>*>(&work), STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (started == 0) return false;
  HANDLE thread = reinterpret_cast<HANDLE>(started);
  const bool joined = WaitForSingleObject(thread, INFINITE) == WAIT_OBJECT_0;
  CloseHandle(thread);
  return joined;
}

}  // namespace platform
