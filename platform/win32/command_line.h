// A Windows command line built from separate arguments. Windows-only; used to start the reading
// process and, in tests, the programs under test.
#pragma once

#include <string>

namespace platform {

// One argument, quoted so that CommandLineToArgvW gives it back unchanged.
std::wstring QuotedArgument(const std::wstring& argument);

}  // namespace platform
