// Windows: the process's error mode.
// Services: SetUpProcess.
#include <windows.h>
// windows.h first.
#include "platform/process_setup.h"

namespace platform {

void SetUpProcess() {
  // Inherited by the reading process, which adds its own.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

}  // namespace platform
