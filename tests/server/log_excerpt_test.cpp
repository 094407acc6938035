// The run's last lines the window shows of a log, over small logs written here.
#include "server/log_excerpt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace {

struct ExcerptCase {
  const char* name;
  std::string log;
  std::int64_t runFirstLine;
  std::size_t maxLines;
  std::size_t maxLineBytes;
  std::vector<std::string> lines;  // UTF-8
  std::int64_t firstLine;
  bool cut;
};

TEST(LogExcerptTest, TheRunsLastLinesWithinTheLimits) {
  const std::vector<ExcerptCase> cases = {
      {"the whole run", "old\nstart\nb\nc\n", 2, 10, 100, {"start", "b", "c"}, 2, false},
      {"no start line: the whole log", "a\r\nb\r\n", 0, 10, 100, {"a", "b"}, 1, false},
      {"only the last lines", "start\nb\nc\nd\n", 1, 2, 100, {"c", "d"}, 3, true},
      {"a last line without its end", "start\nhalf", 1, 10, 100, {"start", "half"}, 1, false},
      {"empty lines count", "a\n\nb\n", 1, 10, 100, {"a", "", "b"}, 1, false},
      {"a long line cut",
       "start\nabcdefgh\n",
       1,
       10,
       4,
       {Utf8(u8"star…"), Utf8(u8"abcd…")},
       1,
       false},
      {"no UTF-8 replaced",
       "a\xFF"
       "b\n",
       1,
       10,
       100,
       {"a\xEF\xBF\xBD"
        "b"},
       1,
       false},
      {"Chinese kept", Utf8(u8"服务器\n"), 1, 10, 100, {Utf8(u8"服务器")}, 1, false},
  };
  for (const ExcerptCase& c : cases) {
    TempFolder temp;
    WriteTestFile(temp / "server_log.txt", c.log);
    const LogExcerpt excerpt =
        ReadLogExcerpt(temp / "server_log.txt", c.runFirstLine, c.maxLines, c.maxLineBytes);
    std::vector<std::string> lines;
    for (const Text& line : excerpt.lines) lines.push_back(Utf8(line));
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(excerpt.firstLine, c.firstLine) << c.name;
    EXPECT_EQ(excerpt.cut, c.cut) << c.name;
  }
}

TEST(LogExcerptTest, AMissingLogHasNoLines) {
  TempFolder temp;
  EXPECT_TRUE(ReadLogExcerpt(temp / "server_log.txt", 0, 10, 100).lines.empty());
}

}  // namespace
