#include "platform/settings.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

TEST(SettingsTest, WriteCreatesFileWithCrLfAndReadsBack) {
  TempFolder temp;
  const Text ini = temp / "tamberlode.ini";
  EXPECT_EQ(ReadSetting(ini, "1", "1"), "");
  EXPECT_EQ(ReadSetting(ini, "1", "1", "fallback"), "fallback");
  ASSERT_TRUE(WriteSetting(ini, "1", "1", "D:\\游戏\\Don't Starve Together"));
  ASSERT_TRUE(WriteSetting(ini, "1", "2", "\\home\\a\\server"));
  EXPECT_EQ(ReadSetting(ini, "1", "1"), "D:\\游戏\\Don't Starve Together");
  EXPECT_EQ(ReadSetting(ini, "1", "2"), "\\home\\a\\server");
  const std::string content = ReadTestFile(ini);
  EXPECT_NE(content.find("\r\n"), std::string::npos);
  for (size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\n') {
      EXPECT_TRUE(i > 0 && content[i - 1] == '\r') << "bare LF at " << i;
    }
  }
#ifdef _WIN32
  // Code page 936 bytes are stored as they are.
  EXPECT_NE(content.find("游戏"), std::string::npos);
#else
  // The Linux program keeps the file in UTF-8.
  EXPECT_NE(content.find(Utf8(u8"游戏")), std::string::npos);
#endif
}

TEST(SettingsTest, LookupLikeTheProfileFunctions) {
  TempFolder temp;
  const Text ini = temp / "tamberlode.ini";
  WriteTestFile(ini, "; comment\r\n[Section]\r\nKey = value one \r\nClusterKey=abc\r\n");
  EXPECT_EQ(ReadSetting(ini, "section", "KEY"), "value one");
  EXPECT_EQ(ReadSetting(ini, " Section", "\tKey"), "value one");
  EXPECT_EQ(ReadSetting(ini, "section", "clusterkey"), "abc");
  EXPECT_EQ(ReadSetting(ini, "Section", "missing", "d"), "d");
  EXPECT_EQ(ReadSetting(ini, "Other", "Key"), "");
  // A name that is empty after trimming reads nothing, default included.
  EXPECT_EQ(ReadSetting(ini, "  ", "Key", "d"), "");
  EXPECT_EQ(ReadSetting(ini, "Section", "", "d"), "");
  EXPECT_EQ(ReadSetting(" ", "Section", "Key", "d"), "");
}

TEST(SettingsTest, WriteKeepsOtherKeysAndSections) {
  TempFolder temp;
  const Text ini = temp / "tamberlode.ini";
  WriteTestFile(ini, "[1]\nClusterKey=mykey\n[other]\nx=1\n");
  ASSERT_TRUE(WriteSetting(ini, "1", "2", "S"));
  ASSERT_TRUE(WriteSetting(ini, "1", "2", "T"));
  EXPECT_EQ(ReadSetting(ini, "1", "ClusterKey"), "mykey");
  EXPECT_EQ(ReadSetting(ini, "other", "x"), "1");
  EXPECT_EQ(ReadSetting(ini, "1", "2"), "T");
}

TEST(SettingsTest, WriteIntoMissingFolderFails) {
  TempFolder temp;
  EXPECT_FALSE(WriteSetting(temp / "missing\\tamberlode.ini", "1", "1", "x"));
}

}  // namespace
