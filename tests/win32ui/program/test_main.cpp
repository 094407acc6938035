// Runs the tests of the real program; the command line names tamberlode.exe.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "tests/win32ui/program/run_folder.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <path of tamberlode.exe>\n", argv[0]);
    return 2;
  }
  const std::wstring given(argv[1], argv[1] + std::strlen(argv[1]));
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(given.c_str(), MAX_PATH, full, nullptr);
  SetProgramUnderTest(full);
  return RUN_ALL_TESTS();
}
