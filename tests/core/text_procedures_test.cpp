#include "core/text_procedures.h"

#include <gtest/gtest.h>

#include "core/codepage.h"

namespace {

TEST(TextCut, BeforeAndAfterLast) {
  EXPECT_EQ(TextBefore("a=b=c", "="), "a");
  EXPECT_EQ(TextAfterLast("a=b=c", "="), "c");
  EXPECT_EQ(TextBefore("abc", "="), "");
  EXPECT_EQ(TextAfterLast("abc", "="), "");
  EXPECT_EQ(TextBefore("=b", "="), "");
  EXPECT_EQ(TextAfterLast("a\\mods\\x\\modinfo.lua", "mods\\"), "x\\modinfo.lua");
  // A backslash that is the second byte of a character is no separator.
  EXPECT_EQ(TextBefore("\x95\x5C"
                       "a\\b",
                       "\\"),
            "\x95\x5C"
            "a");
}

TEST(PercentDecodeTest, BytesTable) {
  const std::pair<Text, Text> cases[] = {
      {"%41%42", "AB"},
      {"%4a", "J"},
      {"50%", "50"},
      {"a%5", "aP"},
      {"%zz", "\xDE"},
      {"%00x", "x"},
      {"no escape", "no escape"},
      {"", ""},
  };
  for (const auto& [input, decoded] : cases) {
    EXPECT_EQ(PercentDecode(input, false), decoded) << input;
  }
}

TEST(PercentDecodeTest, ToAnsiConvertsUtf8) {
  EXPECT_EQ(PercentDecode("\xE9\xA5\xA5\xE8\x8D\x92", true), "饥荒");
  EXPECT_EQ(Text("饥荒"), "\xBC\xA2\xBB\xC4");
  EXPECT_EQ(PercentDecode("%E9%A5%A5", true), "饥");
}

TEST(CodePage, AnsiToUtf8) {
  EXPECT_EQ(AnsiToUtf8Bytes("饥荒").data, "\xE9\xA5\xA5\xE8\x8D\x92");
  EXPECT_EQ(AnsiToUtf8Bytes("").data, "");
  EXPECT_EQ(AnsiToUtf8Bytes("plain ASCII\r\n").data, "plain ASCII\r\n");
  // Bytes that are no character still give bytes: only the empty text gives none.
  EXPECT_FALSE(AnsiToUtf8Bytes("\xFF").data.empty());
  EXPECT_FALSE(AnsiToUtf8Bytes("a\x81").data.empty());
}

TEST(CodePage, FourByteFormsRoundTrip) {
  // U+1F600 and U+00C0 have no two-byte form in code page 936; U+00E9 has one.
  const std::string utf8 = "x\xF0\x9F\x98\x80y\xC3\x80\xC3\xA9";
  Text ansi = Utf8ToAnsi(utf8);
  EXPECT_EQ(ansi, "x\x94\x39\xFC\x36y\x81\x30\x86\x38\xA8\xA6");
  EXPECT_EQ(AnsiToUtf8Bytes(ansi).data, utf8);
  // Stepping stays on character boundaries: no "9" inside a four-byte form is found.
  EXPECT_EQ(FindText(ansi, "9"), -1);
}

TEST(CodePage, InvalidUtf8BecomesReplacement) {
  Text ansi = Utf8ToAnsi(
      "a\xFF"
      "b");
  EXPECT_EQ(AnsiToUtf8Bytes(ansi).data,
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf8ToAnsi(""), "");
}

TEST(CodePage, Utf8Validity) {
  EXPECT_TRUE(IsValidUtf8("ascii"));
  EXPECT_TRUE(IsValidUtf8("\xE9\xA5\xA5\xEF\xBF\xBD"));
  EXPECT_FALSE(IsValidUtf8("\xBC\xA2\xBB\xC4"));
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
  EXPECT_FALSE(IsValidUtf8("\xE9\xA5"));
}

}  // namespace
