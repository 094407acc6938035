// Linux: nothing to set; a drive without a medium shows no box.
// Services: SetUpProcess.
#include "platform/process_setup.h"

namespace platform {

void SetUpProcess() {}

}  // namespace platform
