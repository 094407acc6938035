// Option values set in the program go into modoverrides.lua as Lua that reads back as the very
// values chosen; values at the mod's default are left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cluster/cluster_texts.h"
#include "cluster/mod_option_values.h"
#include "cluster/owner_table.h"
#include "core/codepage.h"
#include "lua/lua_sandbox.h"

namespace {

LuaData S(const std::string& text) {
  return LuaData::String(text);
}

ListedMod RowWith(const Text& option, const LuaData& defaultValue) {
  ListedMod row;
  row.key = "workshop-7";
  row.options.push_back({option, "Label", "", defaultValue, {}});
  return row;
}

// The entries the written text gives when Lua runs it as the game does.
LuaData ReadBack(const Text& text) {
  LuaSandbox sandbox;
  // The text is in the ANSI code page, where the second byte of a character can be a backslash. It
  // is turned into UTF-8 first, where no byte of a multi-byte character can be taken for an
  // escape.
  const OwnerTableRead read = ReadOwnerTable(AnsiToUtf8Bytes(text), sandbox);
  // EXPECT rather than ASSERT, since a fatal gtest assertion needs a function returning void.
  // After a failure the test goes on with whatever entries were read.
  EXPECT_FALSE(read.problem) << text;
  return read.entries;
}

// Ticks the row's mod and sets a value for its first option only, with an empty owner table, so
// nothing but the chosen value can reach the output.
Text Written(const ListedMod& row, const LuaData& value) {
  std::vector<Text> ticked;
  ticked.push_back(row.key);
  const LuaData chosen = WithField(LuaData(), S(row.options[0].name), value);
  return BuildModOverrides(ticked, {row}, LuaData(), {{row.key, chosen}});
}

TEST(ModOptionWriting, ChosenValuesReadBackAsTheyWere) {
  const struct {
    const char* what;
    Text option;
    LuaData value;
  } cases[] = {
      {"quotes and backslashes", "s", S("say \"hi\" \\ to \\\"all\\\"")},
      {"a line end and a control character", "s", S("two\nlines\x01")},
      {"Chinese", "s", S("中文")},
      {"a character whose second byte is a backslash", "s", S("運行")},
      {"an integer", "n", LuaData::Number(30)},
      {"a negative number", "n", LuaData::Number(-5)},
      {"a float from 0.1 + 0.2", "n", LuaData::Number(0.1 + 0.2)},
      {"a tiny number", "n", LuaData::Number(-2.5e-300)},
      {"a huge number", "n", LuaData::Number(1e300)},
      {"true", "b", LuaData::Boolean(true)},
      {"false", "b", LuaData::Boolean(false)},
      {"a table", "t",
       LuaData::Table({{LuaData::Number(1), S("one")},
                       {LuaData::Number(2), LuaData::Number(2.5)},
                       {S("key with space"), LuaData::Boolean(true)},
                       {S("x"), LuaData::Table({{S("deep"), S("er")}})}})},
      {"a name with spaces", "Draw over FoW", LuaData::Boolean(true)},
      {"an empty name", "", LuaData::Number(3)},
      {"a name that is a keyword", "end", LuaData::Number(4)},
      {"a name with a quote", "a\"b", LuaData::Number(5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // No case uses this string as its value, so none is left out for equalling the default.
    const ListedMod row = RowWith(c.option, S("the default"));
    const Text text = Written(row, c.value);
    const LuaData entry = ReadBack(text).Field(S("workshop-7"));
    EXPECT_EQ(entry.Field("enabled"), LuaData::Boolean(true)) << text;
    // The value must match exactly: 0.1 + 0.2 is 0.30000000000000004 as a double, so a text
    // shortened to 0.3 would read back as a different number.
    EXPECT_EQ(entry.Field("configuration_options").Field(S(c.option)), c.value) << text;
  }
}

// A mod at its defaults keeps the entry line it always had, however its defaults look.
TEST(ModOptionWriting, DefaultsAreNotWritten) {
  // Each value serves as both the default and the choice. The table case needs equality by
  // content, and 0.1 + 0.2 must equal itself without a detour through rounded text.
  for (const LuaData& value : {S("a"), LuaData::Number(0.1 + 0.2), LuaData::Boolean(false),
                               LuaData::Table({{LuaData::Number(1), S("x")}})}) {
    EXPECT_EQ(Written(RowWith("o", value), value),
              "return {\r\n  [\"workshop-7\"]={enabled=true},\r\n  }");
  }
}

// The program's values replace the owner's for the mod's own options; other names stay.
TEST(ModOptionWriting, ChosenValuesGoOverTheOwnersAndKeepTheRest) {
  ListedMod row = RowWith("lang", S("en"));
  row.options.push_back({"range", "", "", LuaData::Number(10), {}});
  std::vector<Text> ticked;
  ticked.push_back("workshop-7");
  // The owner's table differs from the row on purpose: the mod is switched off, extra is a field
  // beside the options, and unknown is an option the row does not list.
  const LuaData owner = ReadBack(
      "return { [\"workshop-7\"] = { enabled = false, extra = 1, configuration_options = "
      "{ lang = \"zh\", range = 30, unknown = \"kept\" } } }");
  LuaData chosen = WithField(LuaData(), S("lang"), S("zh"));
  // Choosing the default 10 must also remove the owner's range = 30; if it were merely skipped,
  // the old 30 would stay in force.
  chosen = WithField(std::move(chosen), S("range"), LuaData::Number(10));
  // The ticked mod comes out with enabled=true despite the owner's false, while extra and unknown
  // survive.
  EXPECT_EQ(BuildModOverrides(ticked, {row}, owner, {{"workshop-7", chosen}}),
            "return {\r\n  [\"workshop-7\"]={configuration_options={lang=\"zh\",unknown=\"kept\"},"
            "enabled=true,extra=1},\r\n  }");
  // Without values set in the program, the owner's stay as they are.
  EXPECT_EQ(BuildModOverrides(ticked, {row}, owner, {}),
            "return {\r\n  [\"workshop-7\"]={configuration_options={lang=\"zh\",range=30,"
            "unknown=\"kept\"},enabled=true,extra=1},\r\n  }");
}

TEST(ModOptionValues, CurrentValuesAreTheOwnersOrTheDefaults) {
  std::vector<ModOption> options = {{"a", "", "", LuaData::Number(1), {}},
                                    {"b", "", "", S("x"), {}}};
  // Only b is configured, so a falls back to its default 1 while b gives y instead of its default
  // x.
  const LuaData configured = WithField(LuaData(), S("b"), S("y"));
  const LuaData values = CurrentOptionValues(options, configured);
  EXPECT_EQ(values.Field("a"), LuaData::Number(1));
  EXPECT_EQ(values.Field("b"), S("y"));
}

}  // namespace
