// The main of the test programs whose tests scan mods: the scan starts the program again as its
// reading process.
#include <gtest/gtest.h>

#include "tests/support/mod_reader_for_tests.h"

int main(int argc, char** argv) {
  if (int exitCode = 0; ServedModReader(argc, argv, exitCode)) return exitCode;
  if (HeldAStalledReader(argc, argv)) return 0;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
