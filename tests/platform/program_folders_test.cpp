#include "platform/program_folders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/native_paths.h"
#include "tests/support/test_support.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

#ifdef _WIN32
TEST(ProgramFoldersTest, WindowsKeepsEverythingBesideTheExecutable) {
  const platform::ProgramFolders folders = platform::ProgramFoldersBeside("D:\\工具\\Tamberlode");
  EXPECT_EQ(folders.settingsFile, "D:\\工具\\Tamberlode\\tamberlode.ini");
  EXPECT_EQ(folders.earlierSettingsFile, "");
  EXPECT_EQ(folders.runFolder, "D:\\工具\\Tamberlode");
}
#else

struct FoldersCase {
  const char* what;
  // Values of HOME, XDG_CONFIG_HOME and XDG_DATA_HOME; "{t}" stands for the test's folder.
  std::optional<std::string> home, config, data;
  // Expected, relative to the test's folder; "" for no earlier settings file.
  const char* settingsFile;
  const char* earlierSettingsFile;
  const char* runFolder;
};

const FoldersCase kFoldersCases[] = {
    {"both variables set", "{t}/home", "{t}/cfg", "{t}/data", "cfg\\tamberlode\\tamberlode.ini",
     "bin\\tamberlode.ini", "data\\tamberlode"},
    {"trailing separators dropped", "{t}/home", "{t}/cfg//", "{t}/data/",
     "cfg\\tamberlode\\tamberlode.ini", "bin\\tamberlode.ini", "data\\tamberlode"},
    {"both unset: the home folder's", "{t}/home", std::nullopt, std::nullopt,
     "home\\.config\\tamberlode\\tamberlode.ini", "bin\\tamberlode.ini",
     "home\\.local\\share\\tamberlode"},
    {"empty and relative ones are not used", "{t}/home", "", "relative/data",
     "home\\.config\\tamberlode\\tamberlode.ini", "bin\\tamberlode.ini",
     "home\\.local\\share\\tamberlode"},
    {"one set, the other from the home folder", "{t}/home", std::nullopt, "{t}/data",
     "home\\.config\\tamberlode\\tamberlode.ini", "bin\\tamberlode.ini", "data\\tamberlode"},
    {"variables without a home folder", std::nullopt, "{t}/cfg", "{t}/data",
     "cfg\\tamberlode\\tamberlode.ini", "bin\\tamberlode.ini", "data\\tamberlode"},
    {"no home folder at all: beside the program", std::nullopt, std::nullopt, std::nullopt,
     "bin\\tamberlode.ini", "", "bin"},
    {"a home that is missing: beside the program", "{t}/missing", std::nullopt, std::nullopt,
     "bin\\tamberlode.ini", "", "bin"},
    {"a relative home: beside the program", "home", std::nullopt, std::nullopt,
     "bin\\tamberlode.ini", "", "bin"},
};

TEST(ProgramFoldersTest, LinuxFollowsTheDesktopsFolders) {
  for (const FoldersCase& c : kFoldersCases) {
    SCOPED_TRACE(c.what);
    TempFolder temp;
    MakeTestFolders(temp / "home");
    MakeTestFolders(temp / "bin");
    const std::string t = platform::NativePath(temp.Path()).string();
    const auto value = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
      if (!v || v->rfind("{t}", 0) != 0) return v;
      return t + v->substr(3);
    };
    ScopedEnvironment environment;
    environment.Set("HOME", value(c.home));
    environment.Set("XDG_CONFIG_HOME", value(c.config));
    environment.Set("XDG_DATA_HOME", value(c.data));
    const auto before = TreeSnapshot(temp.Path());

    const platform::ProgramFolders folders = platform::ProgramFoldersBeside(temp / "bin");
    EXPECT_EQ(folders.settingsFile, temp / c.settingsFile);
    EXPECT_EQ(folders.earlierSettingsFile,
              c.earlierSettingsFile[0] == '\0' ? Text() : temp / c.earlierSettingsFile);
    EXPECT_EQ(folders.runFolder, temp / c.runFolder);
    EXPECT_EQ(TreeSnapshot(temp.Path()), before) << "only named, nothing made";
  }
}

// A home without the desktop's folders gets them when the program first writes there, and only
// its owner may look inside the ones made.
TEST(ProgramFoldersTest, FoldersAreMadeOwnerOnlyWithTheirParents) {
  TempFolder temp;
  MakeTestFolders(temp / "home");
  const Text data = temp / "home\\.local\\share\\tamberlode";
  ASSERT_TRUE(platform::MakeProgramFolder(data));
  EXPECT_TRUE(platform::MakeProgramFolder(data)) << "a folder that is there already";
  for (const Text& made : {temp / "home\\.local", temp / "home\\.local\\share", data}) {
    struct stat info {};
    ASSERT_EQ(stat(platform::NativePath(made).c_str(), &info), 0) << made;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
  }
  WriteTestFile(temp / "file", "x");
  EXPECT_FALSE(platform::MakeProgramFolder(temp / "file\\tamberlode"));
  EXPECT_FALSE(platform::MakeProgramFolder(Text()));
}
#endif

}  // namespace
