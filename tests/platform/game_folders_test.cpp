#include "platform/game_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/native_paths.h"
#include "tests/support/server_copy_folder.h"
#include "tests/support/test_support.h"

namespace {

#if !defined(_WIN32)
TEST(GameFoldersTest, LinuxServerKeepsClustersInTheHomeFolder) {
  TempFolder temp;
  TestServerCopyFolder home(temp / "家");
  const Text expected = temp / "家\\.klei\\DoNotStarveTogether";
  EXPECT_EQ(platform::ServerClustersFolder(), expected);
  setenv("HOME", (platform::NativePath(temp / "家").string() + "//").c_str(), 1);
  EXPECT_EQ(platform::ServerClustersFolder(), expected) << "trailing separators dropped";

  WriteTestFile(temp / "file", "x");
  for (const std::string& notAFolder :
       {platform::NativePath(temp / "missing").string(),
        platform::NativePath(temp / "file").string(), std::string("relative"), std::string()}) {
    SCOPED_TRACE(notAFolder);
    setenv("HOME", notAFolder.c_str(), 1);
    EXPECT_EQ(platform::ServerClustersFolder(), "");
  }
  unsetenv("HOME");
  EXPECT_EQ(platform::ServerClustersFolder(), "");
  EXPECT_FALSE(TestPathExists(temp / "家\\.klei")) << "only named, never made";
}
#endif

}  // namespace
