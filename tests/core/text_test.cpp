#include "core/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

// "表" is B1 ED; 0x95 0x5C is a code page 936 character whose second byte is a backslash.
const Text kTrailBackslash = "\x95\x5C";

struct FindCase {
  Text text;
  Text sought;
  std::optional<int> start;
  bool ignoreCase;
  int forward;
  int reverse;
};

TEST(TextFind, ForwardAndReverseTable) {
  const FindCase cases[] = {
      {"表\\", "\\", std::nullopt, false, 3, 3},
      {"a" + kTrailBackslash + "b", "\\", std::nullopt, false, -1, -1},
      {kTrailBackslash + "\\", "\\", std::nullopt, false, 3, 3},
      {"abc", "", std::nullopt, false, 1, 1},
      {"", "", std::nullopt, false, -1, -1},
      {"abc", "", 3, false, 1, 1},
      {"a\\b\\c", "\\", std::nullopt, false, 2, 4},
      {"a\\b\\c", "\\", 4, false, 4, 2},
      {"abcabc", "c", 4, false, 6, 3},
      {"abc", "a", 4, false, -1, 1},
      {"abc", "a", 1, false, 1, -1},
      {"xABc", "ab", std::nullopt, true, 2, 2},
      {"xABc", "ab", std::nullopt, false, -1, -1},
      {"abc", "abcd", std::nullopt, false, -1, -1},
      {"abc", "c", -5, false, 3, -1},
      // Every int is a start position: the lowest and the highest too.
      {"abc", "c", INT_MIN, false, 3, -1},
      {"abc", "a", INT_MAX, false, -1, 1},
      {"", "", INT_MIN, false, -1, -1},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(FindText(c.text, c.sought, c.start, c.ignoreCase), c.forward)
        << c.text << " / " << c.sought;
    EXPECT_EQ(FindTextReverse(c.text, c.sought, c.start, c.ignoreCase), c.reverse)
        << c.text << " / " << c.sought;
  }
}

TEST(TextFind, LeadByteAtTheEndEndsTheWalk) {
  // The last byte starts a character that is cut off: nothing is found at or behind it.
  EXPECT_EQ(FindText("ab\xB1", "\xB1"), -1);
  EXPECT_EQ(FindText("ab\xB1", "b"), 2);
}

TEST(TextCut, LeftCountsBytes) {
  EXPECT_EQ(TextLeft("表a", 1), "\xB1");
  EXPECT_EQ(TextLeft("abc", -1), "");
  EXPECT_EQ(TextLeft("abc", 9), "abc");
  EXPECT_EQ(TextLength("表a"), 3);
  EXPECT_EQ(TextFromCString(nullptr), "");
}

TEST(TextReplace, Table) {
  EXPECT_EQ(ReplaceSubtext("a b  c", " ", "", 1, std::nullopt, true), "abc");
  EXPECT_EQ(ReplaceSubtext("aaa", "aa", "b", 1, std::nullopt, true), "ba");
  // A replacement is not searched again within the call.
  EXPECT_EQ(ReplaceSubtext("ab", "a", "aa", 1, std::nullopt, true), "aab");
  EXPECT_EQ(ReplaceSubtext("abab", "b", "X", 3, std::nullopt, true), "abaX");
  EXPECT_EQ(ReplaceSubtext("aaaa", "a", "b", 1, 2, true), "bbaa");
  EXPECT_EQ(ReplaceSubtext("abab", "b", "X", INT_MIN, std::nullopt, true), "aXaX");
  EXPECT_EQ(ReplaceSubtext("abab", "b", "X", INT_MAX, std::nullopt, true), "abab");
  EXPECT_EQ(ReplaceSubtext("abab", "b", "X", 1, INT_MIN, true), "aXaX");
  EXPECT_EQ(ReplaceSubtext("aaaa", "a", "b", 1, 0, true), "aaaa");
  EXPECT_EQ(ReplaceSubtext("AbA", "a", "x", 1, std::nullopt, false), "xbx");
  EXPECT_EQ(ReplaceSubtext("AbA", "a", "x", 1, std::nullopt, true), "AbA");
  EXPECT_EQ(ReplaceSubtext("abc", "", "x", 1, std::nullopt, true), "abc");
  EXPECT_EQ(ReplaceSubtext("abc", "a", "x", 4, std::nullopt, true), "abc");
  // Never at the second byte of a character.
  EXPECT_EQ(ReplaceSubtext(kTrailBackslash + "\\", "\\", "/", 1, std::nullopt, true),
            kTrailBackslash + "/");
}

TEST(TextNumbers, IntText) {
  EXPECT_EQ(IntToText(12), "12");
  EXPECT_EQ(IntToText(-5), "-5");
  EXPECT_EQ(IntToText(0), "0");
}

TEST(TextNumbers, TextToIntTable) {
  const std::pair<Text, std::int32_t> cases[] = {
      {"12", 12},   {" 12abc", 12}, {"abc", 0},        {"", 0},
      {"１２", 12}, {"-7", -7},     {"+3", 3},         {"\t\r\n 5", 5},
      {"－４", -4}, {"　9", 9},     {"4294967297", 1}, {"2147483648", INT32_MIN},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(TextToInt(text), value) << text;
}

}  // namespace
