// The configuration options of a modinfo.lua, read as the game runs the file, whatever Lua builds
// them with. Expectations checked with the lua5.1 interpreter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/mods/mod_info_fixture.h"

namespace {

using Choices = std::vector<ModOptionChoice>;

LuaData S(const char* text) {
  return LuaData::String(text);
}

LuaData N(double number) {
  return LuaData::Number(number);
}

LuaData B(bool value) {
  return LuaData::Boolean(value);
}

Choices OnOff() {
  return {{"On", B(true), ""}, {"Off", B(false), ""}};
}

struct OptionsCase {
  const char* what;
  std::string file;
  std::vector<ModOption> options;
};

using ModOptionsTest = ModInfoTest;

TEST_F(ModOptionsTest, OptionsAsTheGameSeesThem) {
  const OptionsCase cases[] = {
      {"a plain constructor",
       Utf8(u8R"(configuration_options = {
  { name = "lang", label = "Language", hover = "Which language",
    options = {
      {description = "English", data = "en", hover = "In English"},
      {description = "中文", data = "zh"},
    },
    default = "en" },
  { name = "range", label = "Range",
    options = { {description = "10", data = 10}, {description = "30", data = 30} },
    default = 30 },
})"),
       {{"lang",
         "Language",
         "Which language",
         S("en"),
         {{"English", S("en"), "In English"}, {"中文", S("zh"), ""}}},
        {"range", "Range", "", N(30), {{"10", N(10), ""}, {"30", N(30), ""}}}}},

      {"labels chosen by locale",
       Utf8(u8R"(local zh = locale == "zh" or locale == "zhr"
configuration_options = {
  { name = "x", label = zh and "标签" or "Label",
    options = {{description = zh and "开" or "On", data = true},
               {description = zh and "关" or "Off", data = false}},
    default = true } }
if locale == "zhr" then configuration_options[1].hover = "提示" end)"),
       {{"x", "标签", "提示", B(true), {{"开", B(true), ""}, {"关", B(false), ""}}}}},

      {"a list built by a loop",
       R"(local counts = {}
for i = 1, 4 do counts[i] = {description = "" .. i * 10, data = i * 10} end
configuration_options = { { name = "count", label = "Count", options = counts, default = 20 } })",
       {{"count",
         "Count",
         "",
         N(20),
         {{"10", N(10), ""}, {"20", N(20), ""}, {"30", N(30), ""}, {"40", N(40), ""}}}}},

      {"helper functions, headings and names that are not identifiers",
       R"(local function Toggle(name, label, default)
  return { name = name, label = label, default = default,
           options = {{description = "On", data = true}, {description = "Off", data = false}} }
end
local function Header(title)
  return { name = "", label = title, options = {{description = "", data = 0}}, default = 0 }
end
configuration_options = { Header("Section"), Toggle("a", "A", true), Header("Section"),
                          Toggle("Draw over FoW", "Draw", false), Toggle("x.y-z", "", true) })",
       {{"", "Section", "", N(0), {{"", N(0), ""}}},
        {"a", "A", "", B(true), OnOff()},
        {"", "Section", "", N(0), {{"", N(0), ""}}},
        {"Draw over FoW", "Draw", "", B(false), OnOff()},
        {"x.y-z", "", "", B(true), OnOff()}}},

      {"floats, negative numbers and tables",
       R"(configuration_options = {{
  name = "speed", label = "Speed",
  options = {{description = "sum", data = 0.1 + 0.2}, {description = "back", data = -1},
             {description = -0.5e-3, data = -0.5e-3}, {description = "pair", data = {1, "two", x = true}}},
  default = 0.1 + 0.2 }})",
       {{"speed",
         "Speed",
         "",
         N(0.1 + 0.2),
         {{"sum", N(0.1 + 0.2), ""},
          {"back", N(-1), ""},
          {"-0.0005", N(-0.0005), ""},
          {"pair", LuaData::Table({{N(1), N(1)}, {N(2), S("two")}, {S("x"), B(true)}}), ""}}}}},

      {"entries that are no options are passed over",
       R"(configuration_options = {
  { name = "kept", options = {} },
  { label = "no name", options = {} },
  { name = 5, options = {} },
  "text",
  { name = "after", default = "d" },
})",
       {{"kept", "", "", LuaData(), {}}, {"after", "", "", S("d"), {}}}},

      {"options set before an error still count",
       R"(configuration_options = {
  { name = "early", label = "Early", options = {{description = "Yes", data = true}}, default = true } }
configuration_options[2] = Missing())",
       {{"early", "Early", "", B(true), {{"Yes", B(true), ""}}}}},

      {"no options", "configuration_options = \"none\"", {}},
  };
  for (const OptionsCase& c : cases) {
    const std::optional<ListedMod> row =
        RowFor("modfolder", "name = \"M\" all_clients_require_mod = true\n" + c.file);
    ASSERT_TRUE(row) << c.what;
    EXPECT_EQ(row->options, c.options) << c.what;
  }
}

// The sum 0.1 + 0.2 stays the double Lua computed, not its shortest text.
TEST_F(ModOptionsTest, NumbersKeepEveryBit) {
  const std::optional<ListedMod> row =
      RowFor("modfolder",
             "all_clients_require_mod = true configuration_options = {{ name = \"n\", default = "
             "0.1 + 0.2 }}");
  ASSERT_TRUE(row);
  ASSERT_EQ(row->options.size(), 1u);
  EXPECT_EQ(row->options[0].defaultValue.kind, LuaData::Kind::Number);
  EXPECT_EQ(row->options[0].defaultValue.number, 0.30000000000000004);
  EXPECT_NE(row->options[0].defaultValue.number, 0.3);
}

// A table that holds itself, or one table many times over (4^20 entries), is read only as far as
// it goes, and what comes before it whole.
TEST_F(ModOptionsTest, TablesThatHoldThemselves) {
  const std::optional<ListedMod> row = RowFor("modfolder", R"(all_clients_require_mod = true
local t = {1} t.self = t
local wide = {} for i = 1, 100 do wide[i] = i end
local deep = {} for i = 1, 20 do deep = {deep, deep, deep, deep} end
configuration_options = {{ name = "a", default = t }, { name = "b", default = wide },
                         { name = "c", default = deep }})");
  ASSERT_TRUE(row);
  ASSERT_EQ(row->options.size(), 3u);
  EXPECT_EQ(row->options[0].defaultValue, LuaData::Table({{N(1), N(1)}}));
  EXPECT_EQ(row->options[1].defaultValue.fields.size(), 100u);
  EXPECT_EQ(row->options[2].defaultValue.kind, LuaData::Kind::Table);
}

}  // namespace
