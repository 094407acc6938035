#include "platform/game_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/native_paths.h"
#include "tests/support/server_copy_folder.h"
#include "tests/support/test_support.h"

namespace {

#ifdef _WIN32
// Each edition's server reads its own folder of the documents folder.
TEST(GameFoldersTest, EachEditionsServerKeepsItsClustersInTheDocumentsFolder) {
  const Text documents = TestDocumentsFolder();
  ASSERT_FALSE(documents.empty());
  const Text steamClient = "D:\\SteamLibrary\\steamapps\\common\\Don't Starve Together";
  const Text wegameClient = "D:\\WeGame\\rail_apps\\饥荒联机版(2000004)";
  EXPECT_EQ(platform::EditionOf(steamClient), platform::GameEdition::Steam);
  EXPECT_EQ(platform::EditionOf(wegameClient), platform::GameEdition::WeGame);
  EXPECT_EQ(platform::ServerClustersFolder(platform::GameEdition::Steam),
            documents + "\\Klei\\DoNotStarveTogether");
  EXPECT_EQ(platform::ServerClustersFolder(platform::GameEdition::WeGame),
            documents + "\\Klei\\DoNotStarveTogetherRail");
}

// Steam names its folder in the user's part of the registry, with forward slashes.
TEST(GameFoldersTest, SteamsFolderAsTheRegistryNamesIt) {
  // Only the build's own Wine prefix may have its registry written.
  if (!InTestWinePrefix()) GTEST_SKIP() << kNoTestServerCopyFolder;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam", 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t path[] = L"c:/program files (x86)/steam/";
  RegSetValueExW(key, L"SteamPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path), sizeof path);
  const std::vector<Text> roots = platform::SteamRoots();
  RegDeleteValueW(key, L"SteamPath");
  RegCloseKey(key);
  EXPECT_EQ(roots, std::vector<Text>{"c:\\program files (x86)\\steam"});
  EXPECT_TRUE(platform::SteamRoots().empty()) << "without the value, none";
}
#endif

#if !defined(_WIN32)
TEST(GameFoldersTest, LinuxServerKeepsClustersInTheHomeFolder) {
  TempFolder temp;
  TestServerCopyFolder home(temp / "家");
  const Text expected = temp / "家\\.klei\\DoNotStarveTogether";
  EXPECT_EQ(platform::ServerClustersFolder(platform::GameEdition::Steam), expected);
  setenv("HOME", (platform::NativePath(temp / "家").string() + "//").c_str(), 1);
  EXPECT_EQ(platform::ServerClustersFolder(platform::GameEdition::Steam), expected)
      << "trailing separators dropped";

  WriteTestFile(temp / "file", "x");
  for (const std::string& notAFolder :
       {platform::NativePath(temp / "missing").string(),
        platform::NativePath(temp / "file").string(), std::string("relative"), std::string()}) {
    SCOPED_TRACE(notAFolder);
    setenv("HOME", notAFolder.c_str(), 1);
    EXPECT_EQ(platform::ServerClustersFolder(platform::GameEdition::Steam), "");
  }
  unsetenv("HOME");
  EXPECT_EQ(platform::ServerClustersFolder(platform::GameEdition::Steam), "");
  EXPECT_FALSE(TestPathExists(temp / "家\\.klei")) << "only named, never made";
}
#endif

}  // namespace
