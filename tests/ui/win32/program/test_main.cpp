// Runs the tests of the real programs; the command line names tamberlode.exe and
// tamberlode-cli.exe.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "tests/ui/win32/program/run_folder.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <path of tamberlode.exe> <path of tamberlode-cli.exe>\n",
                 argv[0]);
    return 2;
  }
  const auto fullPath = [](const char* given) {
    const std::wstring wide(given, given + std::strlen(given));
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
    return std::wstring(full);
  };
  SetProgramUnderTest(fullPath(argv[1]));
  SetCommandLineProgramUnderTest(fullPath(argv[2]));
  return RUN_ALL_TESTS();
}
