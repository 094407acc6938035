// Fixed texts looked for in a log, and the log's line breaks, wherever in a piece they lie.
#include "server/line_patterns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/line_breaks.h"

namespace {

// Short and long texts: each kind is looked for with its own grams.
const LinePatterns& Patterns() {
  static const LinePatterns patterns({"Sim paused", "E_ROWID_EXIST", "Corrupt save file [",
                                      "LAN only servers must use a port in the range of"});
  return patterns;
}

TEST(LinePatternsTest, EachTextIsFoundAfterAnyNumberOfBytes) {
  const std::vector<std::string> texts = {"Sim paused", "E_ROWID_EXIST", "Corrupt save file [",
                                          "LAN only servers must use a port in the range of"};
  for (int pattern = 0; pattern < 4; ++pattern) {
    const std::string& text = texts[pattern];
    // More places before it than any gram's stride, so it meets every place of the sampling.
    for (size_t before = 0; before < 60; ++before) {
      for (const std::string& after : {std::string(), std::string("."), std::string(40, '-')}) {
        const std::string line = std::string(before, 'x') + text + after;
        const LinePatterns::Found found = Patterns().Find(line);
        EXPECT_EQ(found.pattern, pattern) << line;
        EXPECT_EQ(found.at, before) << line;
        LinePatterns::Scan scan(Patterns(), line);
        EXPECT_EQ(scan.From(0), before) << line;
      }
    }
  }
}

TEST(LinePatternsTest, NearMissesAreNotFound) {
  for (const std::string line :
       {"", "Sim", "Sim pause", "im paused", "sim paused", "Sim  paused", "E_ROWID_EXIS",
        "Corrupt save file ", "LAN only servers must use a port in the range o",
        "Sim pausex Corrupt save filE [ E_ROWID_EXIs"}) {
    EXPECT_EQ(Patterns().Find(line).pattern, -1) << line;
    LinePatterns::Scan scan(Patterns(), line);
    EXPECT_EQ(scan.From(0), std::string::npos) << line;
  }
}

TEST(LinePatternsTest, TheTextBeginningFirstIsFound) {
  struct Case {
    std::string line;
    int pattern;
    size_t at;
  };
  const std::vector<Case> cases = {
      {"Corrupt save file [ then Sim paused", 2, 0},
      {"Sim paused, then Corrupt save file [", 0, 0},
      {"a E_ROWID_EXIST b Sim paused", 1, 2},
  };
  for (const Case& c : cases) {
    const LinePatterns::Found found = Patterns().Find(c.line);
    EXPECT_EQ(found.pattern, c.pattern) << c.line;
    EXPECT_EQ(found.at, c.at) << c.line;
  }
}

TEST(LinePatternsTest, AScanFindsEachTextInTurn) {
  // Short and long texts by turns, so each kind's last answer is asked for again.
  const std::string text =
      "aa Sim paused\nbb Corrupt save file [\ncc\nE_ROWID_EXIST\n"
      "LAN only servers must use a port in the range of\nSim paused";
  struct Step {
    size_t from;
    size_t found;
  };
  const std::vector<Step> steps = {{0, 3},   {13, 17},   {36, 40},
                                   {53, 54}, {102, 103}, {113, std::string::npos}};
  LinePatterns::Scan scan(Patterns(), text);
  for (const Step& step : steps) EXPECT_EQ(scan.From(step.from), step.found) << step.from;
  // Asked from inside a text already found: the next one whole is.
  LinePatterns::Scan again(Patterns(), text);
  EXPECT_EQ(again.From(0), 3u);
  EXPECT_EQ(again.From(4), 17u);
  EXPECT_EQ(again.From(18), 40u);
}

TEST(LineBreaksTest, EveryBreakIsFoundInOrder) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<size_t> breaks;
  };
  const std::vector<Case> cases = {
      {"nothing", "", {}},
      {"no break", std::string(200, 'a'), {}},
      {"only breaks", "\n\n\n", {0, 1, 2}},
      {"on both sides of the 64th byte",
       std::string(63, 'a') + "\n\n" + std::string(10, 'b'),
       {63, 64}},
      {"the last byte of a text of 128", std::string(127, 'a') + "\n", {127}},
      {"long lines and a short tail",
       std::string(100, 'a') + "\n" + std::string(70, 'b') + "\nc\n",
       {100, 171, 173}},
  };
  for (const Case& c : cases) {
    LineBreaks breaks(c.text);
    std::vector<size_t> found;
    for (size_t at = breaks.Next(); at < c.text.size(); at = breaks.Next()) found.push_back(at);
    EXPECT_EQ(found, c.breaks) << c.what;
    EXPECT_EQ(breaks.Next(), c.text.size()) << c.what;
  }
}

}  // namespace
