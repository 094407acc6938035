// Options with choices shown in the dialog of choices and its selections read back: the items'
// marks, what is selected and what 恢复默认 gives, headings above options and as options, pages.
#include "app/choices_of_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "lua/lua_literal.h"

// Declared outside the unnamed namespace, beside the global LuaData, because GoogleTest finds
// PrintTo by argument-dependent lookup. A failed comparison then prints the value as a Lua
// literal.
inline void PrintTo(const LuaData& data, std::ostream* out) {
  *out << LuaLiteral(data);
}

namespace {

LuaData Str(const std::string& text) {
  return LuaData::String(text);
}

// One row the dialog should show. The two indexes are 0-based into choices, and a heading has no
// choices and -1 for both.
struct ShownRow {
  Text label;
  std::vector<Text> choices;
  int selected;
  int defaultChoice;
  bool heading;
  int page;
};

// The selections go by dialog row and the values by option. The two lists differ in length once a
// heading above an option takes a row of its own.
struct Case {
  const char* what;
  OptionsWithChoices options;
  std::vector<ShownRow> rows;
  std::vector<int> selections;
  std::vector<std::optional<LuaData>> values;
};

OptionWithChoices Offered(const Text& name, const Text& label, const Text& hover,
                          std::vector<OptionChoice> choices, LuaData defaultValue,
                          LuaData current) {
  OptionWithChoices option;
  option.name = name;
  option.label = label;
  option.hover = hover;
  option.choices = std::move(choices);
  option.defaultValue = std::move(defaultValue);
  option.current = std::move(current);
  return option;
}

OptionsWithChoices Model(std::vector<OptionWithChoices> options, std::vector<Text> pages = {}) {
  OptionsWithChoices model;
  model.options = std::move(options);
  model.pages = std::move(pages);
  return model;
}

std::vector<Case> Cases() {
  // This option is itself a heading: its one choice must not reach the row, and it still takes a
  // place in the values, as nullopt.
  OptionWithChoices section = Offered("", "基本设置", "", {{LuaData::Number(0), "", ""}},
                                      LuaData::Number(0), LuaData::Number(0));
  section.heading = true;
  // With an empty label the row falls back to the name. The current "fr" matches neither choice,
  // so it is added as a third one at index 2 and selected, while the default "en" stays at index
  // 0.
  const OptionWithChoices lang = Offered(
      "lang", "", "界面用的语言", {{Str("en"), "English", ""}, {Str("zh"), "中文", "用中文显示"}},
      Str("en"), Str("fr"));
  // Here the default is the value outside the choices: "often" is added at index 2 as the default,
  // and the current "default" is selected at index 1.
  OptionWithChoices spiders =
      Offered("spiders", "蜘蛛", "", {{Str("never"), "无", ""}, {Str("default"), "默认", ""}},
              Str("often"), Str("default"));
  spiders.headingAbove = "世界生成 · 怪物";
  OptionWithChoices boons =
      Offered("boons", "遗迹", "", spiders.choices, Str("never"), Str("never"));
  // A heading above an option becomes a separate row on that option's page, so these two options
  // make four rows.
  boons.headingAbove = "世界生成 · 资源";
  boons.page = 1;

  // In the third case the selections -1, 2, -1, 1 skip the heading rows: row 1 gives the added
  // "often" and row 3 gives "default". The last case gives three selections for four rows, and the
  // option left without one yields nullopt, as -1 does.
  return {
      {"a mod's section heading, an option named by its name, a value that is no choice",
       Model({section, lang}),
       {{"基本设置", {}, -1, -1, true, 0},
        {"lang", {"English（默认）", "中文", "\"fr\"（当前值，不在选项中）"}, 2, 0, false, 0}},
       {-1, 1},
       {std::nullopt, Str("zh")}},
      {"the value that is no choice chosen again",
       Model({section, lang}),
       {{"基本设置", {}, -1, -1, true, 0},
        {"lang", {"English（默认）", "中文", "\"fr\"（当前值，不在选项中）"}, 2, 0, false, 0}},
       {-1, 2},
       {std::nullopt, Str("fr")}},
      {"a world's two pages, headings above options, a default that is no choice",
       Model({spiders, boons}, {"地上", "洞穴"}),
       {{"世界生成 · 怪物", {}, -1, -1, true, 0},
        {"蜘蛛", {"无", "默认", "\"often\"（默认）"}, 1, 2, false, 0},
        {"世界生成 · 资源", {}, -1, -1, true, 1},
        {"遗迹", {"无（默认）", "默认"}, 0, 0, false, 1}},
       {-1, 2, -1, 1},
       {Str("often"), Str("default")}},
      {"rows without a selection, and fewer selections than rows",
       Model({spiders, boons}, {"地上", "洞穴"}),
       {{"世界生成 · 怪物", {}, -1, -1, true, 0},
        {"蜘蛛", {"无", "默认", "\"often\"（默认）"}, 1, 2, false, 0},
        {"世界生成 · 资源", {}, -1, -1, true, 1},
        {"遗迹", {"无（默认）", "默认"}, 0, 0, false, 1}},
       {-1, -1, -1},
       {std::nullopt, std::nullopt}},
  };
}

TEST(ChoicesOfOptionsTest, TheDialogShowsTheOptionsAndItsSelectionsGiveTheirValues) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const ChoicesDialog dialog = ChoicesDialogOf(c.options, "标题");
    EXPECT_EQ(dialog.title, "标题");
    EXPECT_EQ(dialog.pages, c.options.pages);
    // This must be fatal, since the loop below indexes both lists by the same number.
    ASSERT_EQ(dialog.rows.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      SCOPED_TRACE(i);
      const ChoiceRow& row = dialog.rows[i];
      const ShownRow& expected = c.rows[i];
      EXPECT_EQ(row.label, expected.label);
      EXPECT_EQ(row.choices, expected.choices);
      // Hovers run parallel to the choices, so an added choice needs an entry too, even an empty
      // one.
      EXPECT_EQ(row.hovers.size(), expected.choices.size());
      EXPECT_EQ(row.selected, expected.selected);
      EXPECT_EQ(row.defaultChoice, expected.defaultChoice);
      EXPECT_EQ(row.heading, expected.heading);
      EXPECT_EQ(row.page, expected.page);
    }
    // The values are worked out from the options and the row numbers alone, so row numbering here
    // has to agree with the dialog built above.
    EXPECT_EQ(ValuesSelected(c.options, c.selections), c.values);
  }
}

// The option's hover text and each choice's, the added items without one.
TEST(ChoicesOfOptionsTest, HoversComeWithTheirRowsAndChoices) {
  const OptionWithChoices lang = Offered(
      "lang", "语言", "界面用的语言",
      {{Str("en"), "English", ""}, {Str("zh"), "中文", "用中文显示"}}, Str("en"), Str("fr"));
  const ChoicesDialog dialog = ChoicesDialogOf(Model({lang}), "");
  ASSERT_EQ(dialog.rows.size(), 1u);
  EXPECT_EQ(dialog.rows[0].hover, "界面用的语言");
  // Three hovers for two offered choices: the last belongs to the added "fr".
  EXPECT_EQ(dialog.rows[0].hovers, (std::vector<Text>{"", "用中文显示", ""}));
}

}  // namespace
