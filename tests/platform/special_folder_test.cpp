#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/server_copy_folder.h"
#include "tests/support/test_support.h"

namespace {

#if !defined(_WIN32)
// The documents folder gets its backslash by character: 運 (DF 5C) is no separator.
TEST(SpecialFolderTest, DocumentsFolderEndingInATrailByteOfBackslash) {
  TempFolder temp;
  TestServerCopyFolder documents(temp / "home");
  WriteTestFile(temp / "home\\.config\\user-dirs.dirs",
                Utf8(u8"XDG_DOCUMENTS_DIR=\"$HOME/文档運\"\n"));
  EXPECT_EQ(SpecialFolder(1), temp / "home\\文档運\\");

  WriteTestFile(temp / "home\\.config\\user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Docs/\"\n");
  EXPECT_EQ(SpecialFolder(1), temp / "home\\Docs\\");
}
#endif

}  // namespace
