// Fixed texts looked for in a log, and the log's line breaks counted, wherever in a piece they lie.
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
  for (const std::string& text : texts) {
    // More places before it than any gram's stride, so it meets every place of the sampling.
    for (size_t before = 0; before < 60; ++before) {
      for (const std::string& after : {std::string(), std::string("."), std::string(40, '-')}) {
        const std::string line = std::string(before, 'x') + text + after;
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
    LinePatterns::Scan scan(Patterns(), line);
    EXPECT_EQ(scan.From(0), std::string::npos) << line;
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

TEST(LineBreaksTest, EveryBreakIsCounted) {
  struct Case {
    const char* what;
    std::string text;
    size_t breaks;
  };
  const std::vector<Case> cases = {
      {"nothing", "", 0},
      {"no break", std::string(200, 'a'), 0},
      {"only breaks", "\n\n\n", 3},
      {"on both sides of the 16th byte", std::string(15, 'a') + "\n\n" + std::string(10, 'b'), 2},
      {"the last byte of a text of 32", std::string(31, 'a') + "\n", 1},
      {"in the bytes after the last 16", std::string(32, 'a') + "\n\nb\n", 3},
      {"bytes that are no breaks", std::string("\r\x8A\x0B\x09\n\0\n", 7), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(CountLineBreaks(c.text), c.breaks) << c.what;
}

}  // namespace
