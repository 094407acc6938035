#include "core/settings_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr SettingsEncoding kPlain = SettingsEncoding::CodePage936;

// The bytes of a UTF-16 literal, as Notepad saves "Unicode" (little-endian) or "Unicode big
// endian", with the byte-order mark.
std::string Utf16File(const std::u16string& text, bool bigEndian = false) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

std::string Utf8(const char8_t* text) {
  return reinterpret_cast<const char*>(text);
}

Text Read(const std::string& file, const Text& section, const Text& key) {
  const std::optional<SettingsText> settings = DecodeSettings(Bytes{file}, kPlain);
  return settings ? SettingFrom(*settings, section, key, "<none>") : "<not understood>";
}

std::string Write(const std::string& file, const Text& section, const Text& key,
                  const Text& value) {
  const std::optional<Bytes> written = SettingsWith(Bytes{file}, section, key, value, kPlain);
  return written ? written->data : "<refused>";
}

struct EncodingCase {
  const char* what;
  std::string file;
  SettingsEncoding encoding;
};

// "D:\游戏" is the same folder in each of them; the literal below is code page 936.
TEST(SettingsText, ReadsEveryEncodingNotepadSaves) {
  const EncodingCase cases[] = {
      {"Notepad's Unicode", Utf16File(u"[1]\r\n1=D:\\游戏\r\n"),
       SettingsEncoding::Utf16LittleEndian},
      {"Notepad's Unicode big endian", Utf16File(u"[1]\r\n1=D:\\游戏\r\n", true),
       SettingsEncoding::Utf16BigEndian},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Utf8(u8"[1]\r\n1=D:\\游戏\r\n"),
       SettingsEncoding::Utf8WithBom},
      {"UTF-8 without one", Utf8(u8"[1]\n1=D:\\游戏\n"), SettingsEncoding::Utf8},
      {"code page 936", "[1]\r\n1=D:\\\xD3\xCE\xCF\xB7\r\n", SettingsEncoding::CodePage936},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<SettingsText> settings = DecodeSettings(Bytes{c.file}, kPlain);
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->encoding, c.encoding);
    EXPECT_EQ(SettingFrom(*settings, "1", "1", ""), "D:\\游戏");
  }
}

TEST(SettingsText, AsciiOnlyTakesThePlainEncoding) {
  EXPECT_EQ(DecodeSettings(Bytes{"[1]\r\n1=C:\\c\r\n"}, SettingsEncoding::Utf8)->encoding,
            SettingsEncoding::Utf8);
  EXPECT_EQ(DecodeSettings(Bytes{""}, SettingsEncoding::CodePage936)->encoding,
            SettingsEncoding::CodePage936);
}

TEST(SettingsText, FilesItCannotWriteBackAreNotUnderstood) {
  const std::pair<const char*, std::string> cases[] = {
      {"UTF-16 without a byte-order mark", std::string("[\0001\0]\0", 6)},
      {"UTF-16 of an odd length", Utf16File(u"[1]") + "x"},
      {"UTF-16 with a lone surrogate", Utf16File(u"[1]\r\n1=\xD800x\r\n")},
      {"UTF-32", std::string("\xFF\xFE\0\0[\0\0\0", 8)},
      {"UTF-8 mark before invalid UTF-8", "\xEF\xBB\xBF[1]\r\n1=\xC0\xAF\r\n"},
      {"a zero byte", std::string("[1]\r\n1=a\0b\r\n", 12)},
  };
  for (const auto& [what, file] : cases) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(DecodeSettings(Bytes{file}, kPlain).has_value());
    EXPECT_EQ(Write(file, "1", "2", "x"), "<refused>");
  }
}

TEST(SettingsText, ValuesLoseBlanksAndOnePairOfQuotes) {
  const std::string file =
      "[1]\r\n"
      "1=\"D:\\Games\\DST\"\r\n"
      "2 =  \" padded \"  \r\n"
      "3=\"\r\n"
      "4=\"\"\r\n"
      "5=\"\"a\"\"\r\n"
      "6=a \"b\"\r\n";
  const std::pair<Text, Text> expected[] = {
      {"1", "D:\\Games\\DST"}, {"2", " padded "}, {"3", "\""}, {"4", ""},
      {"5", "\"a\""},          {"6", "a \"b\""}};
  for (const auto& [key, value] : expected) EXPECT_EQ(Read(file, "1", key), value) << key;
}

TEST(SettingsText, LookupLikeTheProfileFunctions) {
  const std::string file =
      "top=before any section\r\n"
      "; 1=commented out\r\n"
      "[Section]\r\n"
      "Key=first\r\n"
      "key=second\r\n"
      "no equals sign\r\n"
      "[section]\r\n"
      "other=in the second section of that name\r\n";
  EXPECT_EQ(Read(file, "SECTION", "KEY"), "first");
  EXPECT_EQ(Read(file, "section", "other"), "<none>") << "only the first section counts";
  EXPECT_EQ(Read(file, "Section", "no equals sign"), "<none>");
  EXPECT_EQ(Read(file, "Section", "top"), "<none>");
  EXPECT_EQ(Read(file, "Section", "; 1"), "<none>");
}

TEST(SettingsText, NamesAreComparedByCharacters) {
  EXPECT_TRUE(SameSettingName("ClusterKey", "clusterKEY"));
  // 0x81 0x41 and 0x81 0x61 are two characters; their second bytes are no letters.
  EXPECT_FALSE(SameSettingName("\x81\x41", "\x81\x61"));
  // "]" as the second byte of a character does not close the section name.
  EXPECT_EQ(Read("[\x81\x5D]\r\nk=v\r\n", "\x81\x5D", "k"), "v");
}

TEST(SettingsText, WritingChangesOneLineAndKeepsEveryOtherByte) {
  const std::string file =
      "; my notes\n"
      "[1]\n"
      "1 = \"D:\\old\"\n"
      "ClusterKey=mykey\n"
      "a line of its own\n"
      "\n"
      "[Other]\n"
      "x=1\n";
  EXPECT_EQ(Write(file, "1", "1", "E:\\new"),
            "; my notes\n"
            "[1]\n"
            "1 = E:\\new\n"
            "ClusterKey=mykey\n"
            "a line of its own\n"
            "\n"
            "[Other]\n"
            "x=1\n");
  EXPECT_EQ(Write(file, "1", "2", "F:\\server"),
            "; my notes\n"
            "[1]\n"
            "1 = \"D:\\old\"\n"
            "ClusterKey=mykey\n"
            "2=F:\\server\n"
            "a line of its own\n"
            "\n"
            "[Other]\n"
            "x=1\n");
  EXPECT_EQ(Write("[Other]\r\nx=1", "1", "1", "C:\\c"), "[Other]\r\nx=1\r\n[1]\r\n1=C:\\c\r\n");
  EXPECT_EQ(Write("[1]\r\n1=C:\\c", "1", "2", "D:\\s"), "[1]\r\n1=C:\\c\r\n2=D:\\s");
  EXPECT_EQ(Write("", "1", "1", "C:\\c"), "[1]\r\n1=C:\\c\r\n");
}

TEST(SettingsText, WritingKeepsTheFilesEncoding) {
  EXPECT_EQ(Write(Utf16File(u"[1]\r\nClusterKey=k\r\n"), "1", "1", "D:\\游戏"),
            Utf16File(u"[1]\r\nClusterKey=k\r\n1=D:\\游戏\r\n"));
  EXPECT_EQ(Write("\xEF\xBB\xBF" + Utf8(u8"[1]\r\n2=服务器\r\n"), "1", "1", "D:\\游戏"),
            "\xEF\xBB\xBF" + Utf8(u8"[1]\r\n2=服务器\r\n1=D:\\游戏\r\n"));
  EXPECT_EQ(Write("[1]\r\n", "1", "1", "D:\\游戏"), "[1]\r\n1=D:\\\xD3\xCE\xCF\xB7\r\n");
  const std::optional<Bytes> utf8 =
      SettingsWith(Bytes{"[1]\r\n"}, "1", "1", "D:\\游戏", SettingsEncoding::Utf8);
  ASSERT_TRUE(utf8.has_value());
  EXPECT_EQ(utf8->data, Utf8(u8"[1]\r\n1=D:\\游戏\r\n"));
  // A system that writes UTF-8 writes a code page 936 file in UTF-8 too, every line kept.
  const std::optional<Bytes> converted =
      SettingsWith(Bytes{"[1]\r\n1=D:\\游戏\r\n"}, "1", "2", "x", SettingsEncoding::Utf8);
  ASSERT_TRUE(converted.has_value());
  EXPECT_EQ(converted->data, Utf8(u8"[1]\r\n1=D:\\游戏\r\n2=x\r\n"));
}

TEST(SettingsText, EveryStorableValueReadsBack) {
  const Text values[] = {"", " a", "a ", "\t", "\"a\"", "\"", "a\"b", "\"a", "=", "[x]", ";x"};
  for (const Text& value : values) {
    const std::string written = Write("[1]\r\n1=old\r\n", "1", "1", value);
    EXPECT_EQ(Read(written, "1", "1"), value) << "[" << value << "] as " << written;
    EXPECT_EQ(Read(Write("", "1", "2", value), "1", "2"), value) << "[" << value << "]";
  }
}

TEST(SettingsText, RefusesWhatWouldNotReadBack) {
  const std::string file = "[1]\r\n1=C:\\c\r\n";
  EXPECT_EQ(Write(file, "1", "2", "a\nClusterKey=injected"), "<refused>");
  EXPECT_EQ(Write(file, "1", "2", "a\rb"), "<refused>");
  EXPECT_EQ(Write(file, "1", "a=b", "x"), "<refused>");
  EXPECT_EQ(Write(file, "1", ";x", "x"), "<refused>");
  EXPECT_EQ(Write(file, "x\ny", "k", "x"), "<refused>");
  EXPECT_EQ(Write(file, "1", "2", std::string(10240, 'a')), "<refused>") << "longer than read";
  // Without the bytes that are no UTF-8, key 2 would read as UTF-8 and change its value.
  EXPECT_EQ(Write("[1]\r\n1=\xD3\xCE\r\n2=\xC3\xA9\r\n", "1", "1", "x"), "<refused>");
}

}  // namespace
