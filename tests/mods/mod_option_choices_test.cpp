// A mod's options as options with choices: its labels, hovers and default as the mod gives them,
// the current value by the option's name, sections as headings.
#include "mods/mod_option_choices.h"

#include <gtest/gtest.h>

namespace {

// Turns five hand-made mod options and a table of current values into options with choices, and
// compares each result with the row at the same place in a list of expected ones. No file is read,
// so only the conversion itself is tested. The current value is looked up by the option's name
// alone, so neither its default nor its choices affect it.
LuaData Str(const std::string& text) {
  return LuaData::String(text);
}

// Builds a Lua table with string keys, the form in which the current values are handed over.
LuaData Values(const std::vector<std::pair<std::string, LuaData>>& entries) {
  std::vector<LuaField> fields;
  for (const auto& [key, value] : entries) fields.push_back({Str(key), value});
  return LuaData::Table(std::move(fields));
}

TEST(ModOptionChoicesTest, EachOptionWithItsValueItsDefaultAndItsChoices) {
  const std::vector<ModOption> options = {
      {"", "基本设置", "", LuaData::Number(0), {{"", LuaData::Number(0), ""}}},
      {"lang",
       "",
       "界面用的语言",
       Str("en"),
       {{"English", Str("en"), ""}, {"中文", Str("zh"), "用中文显示"}}},
      // Options of one name share one value.
      {"range",
       "范围",
       "",
       LuaData::Number(30),
       {{"10", LuaData::Number(10), ""}, {"30", LuaData::Number(30), ""}}},
      {"range",
       "范围（再一次）",
       "",
       LuaData::Number(10),
       {{"10", LuaData::Number(10), ""}, {"20", LuaData::Number(20), ""}}},
      {"none", "无选项", "", LuaData(), {}},
  };
  // Neither "fr" nor 35 is among the choices offered, so this also shows that an unlisted value is
  // kept and not replaced by the default. Both options named range get 35.
  const OptionsWithChoices built =
      ModOptionChoices(options, Values({{"lang", Str("fr")}, {"range", LuaData::Number(35)}}));
  // ASSERT, as the loop below indexes both lists by the same number.
  ASSERT_EQ(built.options.size(), 5u);
  EXPECT_TRUE(built.pages.empty());

  // Only the row without a name is a heading: lang has no label and the last has no choices, yet
  // neither counts as one. Where no value is given, current is nil, not the default.
  const struct {
    Text name;
    Text label;
    Text hover;
    LuaData defaultValue;
    LuaData current;
    bool heading;
    size_t choices;
  } expected[] = {
      {"", "基本设置", "", LuaData::Number(0), LuaData(), true, 1},
      {"lang", "", "界面用的语言", Str("en"), Str("fr"), false, 2},
      {"range", "范围", "", LuaData::Number(30), LuaData::Number(35), false, 2},
      {"range", "范围（再一次）", "", LuaData::Number(10), LuaData::Number(35), false, 2},
      {"none", "无选项", "", LuaData(), LuaData(), false, 0},
  };
  for (size_t i = 0; i < built.options.size(); ++i) {
    SCOPED_TRACE(i);
    const OptionWithChoices& option = built.options[i];
    EXPECT_EQ(option.name, expected[i].name);
    EXPECT_EQ(option.label, expected[i].label);
    EXPECT_EQ(option.hover, expected[i].hover);
    EXPECT_TRUE(option.defaultValue == expected[i].defaultValue);
    EXPECT_TRUE(option.current == expected[i].current);
    EXPECT_EQ(option.heading, expected[i].heading);
    EXPECT_EQ(option.choices.size(), expected[i].choices);
    EXPECT_TRUE(option.facets.empty());
    EXPECT_TRUE(option.headingAbove.empty());
    EXPECT_EQ(option.page, 0);
  }
  // Here the value comes first and the label second, the reverse of the mod's own choices above;
  // their order in the list is kept.
  EXPECT_EQ(
      built.options[1].choices,
      (std::vector<OptionChoice>{{Str("en"), "English", ""}, {Str("zh"), "中文", "用中文显示"}}));
}

}  // namespace
