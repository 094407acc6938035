#include "platform/settings.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

#ifdef _WIN32
#include <windows.h>

#include "core/codepage.h"
#endif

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

// Files this program cannot write back as they were: they are read as empty and never rewritten.
TEST(SettingsTest, FileItCannotUnderstandIsLeftByteForByte) {
  const std::pair<const char*, std::string> files[] = {
      {"UTF-16 without a byte-order mark", std::string("[\0\x31\0]\0\r\0\n\0", 10)},
      {"binary", std::string("\x7F"
                             "ELF\x02\x01\x01\0\0\0",
                             10)},
      {"UTF-8 mark before other bytes", "\xEF\xBB\xBF[1]\r\n1=\xD3\xCE\r\n"},
  };
  for (const auto& [what, bytes] : files) {
    SCOPED_TRACE(what);
    TempFolder temp;
    const Text ini = temp / "tamberlode.ini";
    WriteTestFile(ini, bytes);
    EXPECT_FALSE(SettingsFileUnderstood(ini));
    EXPECT_EQ(ReadSetting(ini, "1", "1", "default"), "default");
    EXPECT_FALSE(WriteSetting(ini, "1", "1", "C:\\c"));
    EXPECT_EQ(ReadTestFile(ini), bytes);
  }
}

TEST(SettingsTest, MissingAndEmptyFilesAreUnderstood) {
  TempFolder temp;
  const Text ini = temp / "tamberlode.ini";
  EXPECT_TRUE(SettingsFileUnderstood(ini));
  WriteTestFile(ini, "");
  EXPECT_TRUE(SettingsFileUnderstood(ini));
  ASSERT_TRUE(WriteSetting(ini, "1", "1", "C:\\c"));
  EXPECT_EQ(ReadTestFile(ini), "[1]\r\n1=C:\\c\r\n");
}

TEST(SettingsTest, FolderInPlaceOfTheFileIsNotUnderstood) {
  TempFolder temp;
  MakeTestFolders(temp / "tamberlode.ini");
  EXPECT_FALSE(SettingsFileUnderstood(temp / "tamberlode.ini"));
  EXPECT_FALSE(WriteSetting(temp / "tamberlode.ini", "1", "1", "C:\\c"));
}

#ifdef _WIN32
TEST(SettingsTest, FileThatAnotherProgramHoldsIsNotRewritten) {
  TempFolder temp;
  const Text ini = temp / "tamberlode.ini";
  WriteTestFile(ini, "[1]\r\nClusterKey=k\r\n");
  const std::u16string path = Utf16FromAnsi(ini);
  // Open with no sharing, as an editor that locks the file does.
  HANDLE held = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, 0,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(SettingsFileUnderstood(ini));
  EXPECT_FALSE(WriteSetting(ini, "1", "1", "C:\\c"));
  CloseHandle(held);
  EXPECT_EQ(ReadTestFile(ini), "[1]\r\nClusterKey=k\r\n");
}
#endif

TEST(SettingsTest, WriteIntoMissingFolderFails) {
  TempFolder temp;
  EXPECT_FALSE(WriteSetting(temp / "missing\\tamberlode.ini", "1", "1", "x"));
}

}  // namespace
