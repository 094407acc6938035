// The settings file where the program keeps it, and the one an earlier version kept beside the
// executable: read while the new one is missing, carried over whole on the first save.
#include <gtest/gtest.h>

#include "cluster/program_settings.h"
#include "tests/support/test_support.h"

namespace {

class EarlierSettingsTest : public ::testing::Test {
 protected:
  TempFolder temp_;
  // The new file's folder does not exist yet, as on a first start after an update.
  const platform::ProgramFolders folders_{temp_ / "config\\tamberlode\\tamberlode.ini",
                                          temp_ / "bin\\tamberlode.ini", temp_ / "data"};
};

TEST_F(EarlierSettingsTest, EarlierFileIsReadWhileTheNewOneIsMissing) {
  EXPECT_EQ(SettingsFileRead(folders_), folders_.settingsFile) << "neither is there";
  EXPECT_EQ(SavedFolder(folders_, kClientRootKey), "");

  WriteTestFile(temp_ / "bin\\tamberlode.ini", "[1]\r\n1=C:\\old\r\nClusterKey=oldkey\r\n");
  EXPECT_EQ(SettingsFileRead(folders_), folders_.earlierSettingsFile);
  EXPECT_EQ(SavedFolder(folders_, kClientRootKey), "C:\\old");
  EXPECT_EQ(SavedSetting(folders_, kClusterKeyKey), "oldkey");
  EXPECT_FALSE(TestPathExists(temp_ / "config")) << "reading writes nothing";

  // The new file wins as soon as it is there, even without the key.
  WriteTestFile(temp_ / "config\\tamberlode\\tamberlode.ini", "[1]\r\n2=D:\\new\r\n");
  EXPECT_EQ(SettingsFileRead(folders_), folders_.settingsFile);
  EXPECT_EQ(SavedFolder(folders_, kClientRootKey), "");
  EXPECT_EQ(SavedFolder(folders_, kServerRootKey), "D:\\new");
  EXPECT_EQ(SavedSetting(folders_, kClusterKeyKey), "");
}

TEST_F(EarlierSettingsTest, FirstSaveCarriesEveryLineOverAndLeavesTheEarlierFile) {
  const std::string earlier =
      "; mine\r\n[1]\r\n1=C:\\old\r\nClusterKey=oldkey\r\n[Other]\r\nx=1\r\n";
  WriteTestFile(temp_ / "bin\\tamberlode.ini", earlier);
  ASSERT_EQ(SaveFolder(folders_, kServerRootKey, "D:\\s").fault, FileFault::None);
#ifdef _WIN32
  EXPECT_EQ(ReadTestFile(folders_.settingsFile),
            "; mine\r\n[1]\r\n1=C:\\old\r\nClusterKey=oldkey\r\n2=D:\\s\r\n[Other]\r\nx=1\r\n");
#else
  EXPECT_EQ(ReadTestFile(folders_.settingsFile),
            "; mine\r\n[1]\r\n1=C:/old\r\nClusterKey=oldkey\r\n2=D:/s\r\n[Other]\r\nx=1\r\n");
#endif
  EXPECT_EQ(ReadTestFile(temp_ / "bin\\tamberlode.ini"), earlier) << "never changed or removed";
  EXPECT_EQ(SettingsFileRead(folders_), folders_.settingsFile);
  EXPECT_EQ(SavedSetting(folders_, kClusterKeyKey), "oldkey");

  // Later saves go to the new file alone.
  ASSERT_EQ(SaveFolder(folders_, kClientRootKey, "E:\\c").fault, FileFault::None);
  EXPECT_EQ(SavedFolder(folders_, kClientRootKey), "E:\\c");
  EXPECT_EQ(ReadTestFile(temp_ / "bin\\tamberlode.ini"), earlier);
}

TEST_F(EarlierSettingsTest, WithoutAnEarlierFileTheFirstSaveMakesTheFolders) {
  ASSERT_EQ(SaveFolder(folders_, kClientRootKey, "C:\\c").fault, FileFault::None);
#ifdef _WIN32
  EXPECT_EQ(ReadTestFile(folders_.settingsFile), "[1]\r\n1=C:\\c\r\n");
#else
  EXPECT_EQ(ReadTestFile(folders_.settingsFile), "[1]\r\n1=C:/c\r\n");
#endif
  EXPECT_FALSE(TestPathExists(temp_ / "bin\\tamberlode.ini"));
}

TEST_F(EarlierSettingsTest, UnreadableEarlierFileIsNamedAndNothingIsSaved) {
  // UTF-16 without a byte-order mark: no encoding the program reads.
  const std::string bytes(
      "[\0"
      "1\0]\0",
      6);
  WriteTestFile(temp_ / "bin\\tamberlode.ini", bytes);
  EXPECT_FALSE(SavedSettingsUnderstood(folders_));
  EXPECT_EQ(SettingsFileRead(folders_), folders_.earlierSettingsFile);
  // The file whose text is at fault is named; nothing is saved.
  EXPECT_EQ(SaveFolder(folders_, kClientRootKey, "C:\\c"),
            (FileFailure{folders_.earlierSettingsFile, FileFault::Other}));
  EXPECT_EQ(ReadTestFile(folders_.settingsFile), "<missing>");
  EXPECT_EQ(ReadTestFile(temp_ / "bin\\tamberlode.ini"), bytes);
}

#ifndef _WIN32
// An earlier Linux version wrote code page 936 and the system's own paths; the new file is UTF-8
// in the user's form.
TEST_F(EarlierSettingsTest, EarlierLinuxFileIsCarriedOverInUtf8) {
  WriteTestFile(temp_ / "bin\\tamberlode.ini", "[1]\r\n1=\\home\\a\\客户端\r\n");
  EXPECT_EQ(SavedFolder(folders_, kClientRootKey), "\\home\\a\\客户端");
  ASSERT_EQ(SaveFolder(folders_, kServerRootKey, "\\home\\a\\服务器").fault, FileFault::None);
  EXPECT_EQ(ReadTestFile(folders_.settingsFile),
            Utf8(u8"[1]\r\n1=/home/a/客户端\r\n2=/home/a/服务器\r\n"));
}
#endif

}  // namespace
