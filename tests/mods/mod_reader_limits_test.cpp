// Files no author means to write give the row Lua gives them, or none, without running out of
// stack, memory or time (how fast is measured by the benchmark, not here).
#include <gtest/gtest.h>

#include <string>

#include "tests/mods/mod_info_fixture.h"

namespace {

const std::string kLimitsFlag = "all_clients_require_mod = true\n";

std::string Repeated(const std::string& piece, size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

using ModReaderLimitsTest = ModInfoTest;

TEST_F(ModReaderLimitsTest, HugeAndUnclosed) {
  const std::string huge(1 << 20, 'x');
  // As long as a quarter of huge, and different only at its end.
  const std::string quarter(huge.size() / 4, 'x');
  const std::string almost = quarter.substr(1) + "y";
  const size_t deep = 100000;
  struct Case {
    const char* what;
    std::string content;
    std::optional<Text> name;
  };
  // As Lua 5.1 loads and runs them (checked with the lua5.1 interpreter): nesting deeper than
  // its parser's 200 levels, and unclosed strings and comments, keep the whole file from loading.
  const Case cases[] = {
      {"1 MB name", kLimitsFlag + "name = \"" + huge + "\"", huge},
      {"1 MB unclosed name", kLimitsFlag + "name = \"" + huge, std::nullopt},
      {"the name after 1 MB of statements",
       kLimitsFlag + Repeated("x = y; ", 150000) + "name = \"End\"", "End"},
      {"190 nested parentheses",
       kLimitsFlag + "name = " + Repeated("(", 190) + "\"Deep\"" + Repeated(")", 190), "Deep"},
      {"100,000 nested parentheses around the name",
       kLimitsFlag + "name = " + Repeated("(", deep) + "\"Deep\"" + Repeated(")", deep),
       std::nullopt},
      {"100,000 unclosed parentheses", kLimitsFlag + "name = " + Repeated("(", deep), std::nullopt},
      {"100,001 unary operators",
       kLimitsFlag + "name = " + Repeated("not ", deep + 1) + "nil and \"Odd\"", std::nullopt},
      {"100,000 concatenations", kLimitsFlag + "name = \"a\"" + Repeated(" .. \"a\"", deep - 1),
       std::nullopt},
      {"the flag after 100,000 unclosed braces",
       "name = \"M\" t = " + Repeated("{", deep) + kLimitsFlag, std::nullopt},
      {"the flag after 100,000 unclosed functions",
       "name = \"M\" " + Repeated("f = function() ", deep) + kLimitsFlag, std::nullopt},
      {"the flag after 100,000 closed brackets",
       "name = \"M\" t = " + Repeated("{(", deep) + Repeated(")}", deep) + "\n" + kLimitsFlag,
       std::nullopt},
      {"unclosed long comment", kLimitsFlag + "--[==[ name = \"Hidden\"" + huge, std::nullopt},
      {"unclosed long string", kLimitsFlag + "name = [[" + huge, std::nullopt},
      {"name after the flag on one 1 MB line", kLimitsFlag + "name = \"" + huge + "\" x = 1", huge},
      // Stopped by the memory limit after the flag was set.
      {"a concatenation that doubles 60 times",
       kLimitsFlag + "a = \"" + std::string(1024, 'a') + "\"\n" + Repeated("a = a .. a\n", 60) +
           "name = a",
       "modfolder"},
      {"comparisons of long strings",
       kLimitsFlag + "a = \"" + quarter + "\" b = \"" + almost + "\"\n" +
           Repeated("c = a == b ", 50000) + "name = \"Compared\"",
       "Compared"},
  };
  for (const Case& c : cases) ExpectRow(c.what, c.content, c.name);
}

}  // namespace
