#include "mods/regex_object.h"

#include <gtest/gtest.h>

namespace {

TEST(RegexObject, CaseIsIgnoredUnlessAskedFor) {
  RegexObject regex;
  EXPECT_TRUE(regex.Create("abc", "xABcx"));
  EXPECT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.MatchText(1), "ABc");
  EXPECT_TRUE(regex.Create("abc", "xABcx", true));
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_TRUE(regex.Create("abc", "xabcx", true));
  EXPECT_EQ(regex.MatchCount(), 1);
}

TEST(RegexObject, QuoteMarkerStandsForADoubleQuote) {
  RegexObject regex;
  EXPECT_TRUE(
      regex.Create("name = #引号(.*?)#引号", "x name = \"Foo\" \"Bar\"", false, true, true, true));
  EXPECT_EQ(regex.GetPattern(), "name = \"(.*?)\"");
  EXPECT_EQ(regex.SubmatchText(1, 1), "Foo");

  EXPECT_TRUE(regex.Create("#引号(x)", "\"x #引号x", false, true, true, false));
  EXPECT_EQ(regex.GetPattern(), "#引号(x)");
  int position = 0;
  EXPECT_EQ(regex.MatchText(1, &position), "#引号x");
  EXPECT_EQ(position, 3);
}

TEST(RegexObject, LazyGroupStaysOnItsLine) {
  RegexObject regex;
  ASSERT_TRUE(regex.Create("name = \"(.*?)\"", "name = \"open\nname = \"b\" \"c\""));
  EXPECT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.SubmatchText(1, 1), "b");
}

TEST(RegexObject, NoMatchAndBadPatterns) {
  RegexObject regex;
  EXPECT_TRUE(regex.Create("zzz", "abc"));
  EXPECT_EQ(regex.MatchCount(), 0);
  EXPECT_EQ(regex.SubmatchCount(), 0);
  EXPECT_EQ(regex.SubmatchText(1, 1), "");
  EXPECT_EQ(regex.ReplaceMatches("x"), "abc");

  // A syntax error, and a back-reference, which the non-recursive engine cannot run.
  for (const Text& bad : {Text("(a"), Text("(a)\\1")}) {
    EXPECT_FALSE(regex.Create(bad, "aa")) << bad;
    EXPECT_EQ(regex.GetPattern(), bad);
    EXPECT_EQ(regex.MatchCount(), 0);
    EXPECT_EQ(regex.SubmatchCount(), 0);
    EXPECT_EQ(regex.MatchText(1), "");
    EXPECT_EQ(regex.ReplaceMatches("x"), "");
  }
  // An escaped backslash before a digit is no back-reference.
  EXPECT_TRUE(regex.Create("(\\\\)1", "a\\1"));
  EXPECT_EQ(regex.MatchText(1), "\\1");
}

TEST(RegexObject, MatchesAndGroupsCountFromOne) {
  RegexObject regex;
  ASSERT_TRUE(regex.Create("a(\\d)(x)?", "a1 a2x a3"));
  EXPECT_EQ(regex.MatchCount(), 3);
  EXPECT_EQ(regex.SubmatchCount(), 2);
  EXPECT_EQ(regex.MatchText(2), "a2x");
  EXPECT_EQ(regex.SubmatchText(2, 1), "2");
  EXPECT_EQ(regex.SubmatchText(2, 2), "x");
  // A group that took no part, and indexes out of range.
  EXPECT_EQ(regex.SubmatchText(1, 2), "");
  EXPECT_EQ(regex.SubmatchText(1, 0), "");
  EXPECT_EQ(regex.SubmatchText(1, -1), "");
  EXPECT_EQ(regex.SubmatchText(1, 3), "");
  EXPECT_EQ(regex.SubmatchText(0, 1), "");
  EXPECT_EQ(regex.SubmatchText(4, 1), "");
  EXPECT_EQ(regex.MatchText(0), "");
}

TEST(RegexObject, GlobalAndMultiline) {
  RegexObject regex;
  ASSERT_TRUE(regex.Create("a\\d", "a1 a2", false, true, false));
  EXPECT_EQ(regex.MatchCount(), 1);
  EXPECT_EQ(regex.MatchText(1), "a1");
  EXPECT_EQ(regex.ReplaceMatches("<$&>"), "<a1> a2");
  ASSERT_TRUE(regex.Create("a(\\d)", "a1 a2"));
  EXPECT_EQ(regex.ReplaceMatches("<$1>"), "<1> <2>");

  EXPECT_TRUE(regex.Create("^b$", "a\r\nb\r\nc"));
  EXPECT_EQ(regex.MatchCount(), 1);
  EXPECT_TRUE(regex.Create("^b", "a\nb", false, false));
  EXPECT_EQ(regex.MatchCount(), 0);
}

TEST(RegexObject, DoubleByteCharactersAreWholeAndPositionsAreByteOffsets) {
  RegexObject regex;
  ASSERT_TRUE(regex.Create("(.)(荒)", "a饥荒 饥荒"));
  EXPECT_EQ(regex.MatchCount(), 2);
  int position = 0;
  EXPECT_EQ(regex.MatchText(2, &position), "饥荒");
  EXPECT_EQ(position, 6);
  EXPECT_EQ(regex.SubmatchText(1, 1, &position), "饥");
  EXPECT_EQ(position, 1);
  EXPECT_EQ(regex.SubmatchText(1, 2, &position), "荒");
  EXPECT_EQ(position, 3);
  EXPECT_EQ(regex.SubmatchText(3, 1, &position), "");
  EXPECT_EQ(position, -2);

  // "a" never matches the second byte of a character: 0xB0 0x61 is one character.
  ASSERT_TRUE(regex.Create("a", "\xB0\x61", true));
  EXPECT_EQ(regex.MatchCount(), 0);
  ASSERT_TRUE(regex.Create("[饥]", "荒饥"));
  EXPECT_EQ(regex.MatchText(1, &position), "饥");
  EXPECT_EQ(position, 2);
}

TEST(RegexObject, CopiesKeepTheirRun) {
  RegexObject regex;
  ASSERT_TRUE(regex.Create("b+", "abbc"));
  RegexObject copy = regex;
  ASSERT_TRUE(regex.Create("c", "abbc"));
  EXPECT_EQ(copy.MatchText(1), "bb");
  EXPECT_EQ(copy.GetPattern(), "b+");
  EXPECT_EQ(regex.MatchText(1), "c");
}

TEST(RegexObject, LongSubjectsAndPatternsDoNotExhaustTheStack) {
  // The engine's recursive mode overflows the stack on a line of this length.
  const Text line(100000, 'x');
  RegexObject regex;
  ASSERT_TRUE(regex.Create("name = \"(.*?)\"", "name = \"" + line + "\""));
  EXPECT_EQ(regex.SubmatchText(1, 1), line);
  ASSERT_TRUE(regex.Create("name = \"(.*?)\"", "name = \"" + line));
  EXPECT_EQ(regex.MatchCount(), 0);

  // Compiling recurses once per term, matching once per state followed without input.
  ASSERT_TRUE(regex.Create(Text(30000, 'a'), Text(30001, 'a')));
  EXPECT_EQ(regex.MatchCount(), 1);
  Text optional;
  for (int i = 0; i < 30000; ++i) optional += "a?";
  ASSERT_TRUE(regex.Create(optional + "b", "b"));
  EXPECT_EQ(regex.MatchText(1), "b");
}

}  // namespace
