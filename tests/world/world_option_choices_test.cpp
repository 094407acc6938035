// A shard's world options as options with choices: the game's groups of each kind as headings,
// kind and group as facets, the values given as current and default (not the location's).
#include "world/world_option_choices.h"

#include <gtest/gtest.h>

#include "tests/world/world_fixture.h"

namespace {

WorldOption Grouped(const std::string& name, WorldOptionKind kind, const Text& group,
                    const Text& groupLabel) {
  WorldOption option = Option(name, kind, "default", {"never", "default", "often"});
  option.group = group;
  option.groupLabel = groupLabel;
  return option;
}

TEST(WorldOptionChoicesTest, GroupsOfEachKindAreHeadedAndTheGivenValuesShown) {
  const std::vector<WorldOption> options = {
      Grouped("spiders", WorldOptionKind::Worldgen, "monsters", "怪物"),
      Grouped("hounds", WorldOptionKind::Worldgen, "monsters", "怪物"),
      Grouped("flint", WorldOptionKind::Worldgen, "resources", "资源"),
      Grouped("wormattacks", WorldOptionKind::Settings, "monsters", "怪物"),
      Grouped("spawnmode", WorldOptionKind::Settings, "monsters", "怪物"),
  };
  const LuaData current = Strings({{"spiders", Str("often")},
                                   {"hounds", Str("default")},
                                   {"flint", Str("default")},
                                   {"wormattacks", Str("sometimes")},
                                   {"spawnmode", Str("never")}});
  const LuaData defaults = Strings({{"spiders", Str("never")},
                                    {"hounds", Str("default")},
                                    {"flint", Str("default")},
                                    {"wormattacks", Str("default")},
                                    {"spawnmode", Str("often")}});
  const OptionsWithChoices built = WorldOptionChoices(options, current, defaults);
  EXPECT_TRUE(built.pages.empty());

  const Text worldgenHover = "世界生成选项：只在生成新世界时生效，对已有的世界没有作用。";
  const struct {
    Text headingAbove;
    std::vector<Text> facets;
    Text hover;
    std::string current;
    std::string defaultValue;
  } expected[] = {
      {"世界生成 · 怪物（仅对新生成的世界生效）",
       {"worldgen", "monsters"},
       worldgenHover,
       "often",
       "never"},
      {"", {"worldgen", "monsters"}, worldgenHover, "default", "default"},
      {"世界生成 · 资源（仅对新生成的世界生效）",
       {"worldgen", "resources"},
       worldgenHover,
       "default",
       "default"},
      {"世界设置 · 怪物", {"settings", "monsters"}, "", "sometimes", "default"},
      {"", {"settings", "monsters"}, "", "never", "often"},
  };
  ASSERT_EQ(built.options.size(), std::size(expected));
  for (size_t i = 0; i < built.options.size(); ++i) {
    SCOPED_TRACE(options[i].name);
    const OptionWithChoices& option = built.options[i];
    EXPECT_EQ(option.name, options[i].name);
    EXPECT_EQ(option.label, options[i].label);
    EXPECT_EQ(option.headingAbove, expected[i].headingAbove);
    EXPECT_EQ(option.facets, expected[i].facets);
    EXPECT_EQ(option.hover, expected[i].hover);
    EXPECT_EQ(option.current, Str(expected[i].current));
    EXPECT_EQ(option.defaultValue, Str(expected[i].defaultValue));
    EXPECT_FALSE(option.heading);
    EXPECT_EQ(option.page, 0);
    EXPECT_EQ(option.choices, (std::vector<OptionChoice>{{Str("never"), "never", ""},
                                                         {Str("default"), "default", ""},
                                                         {Str("often"), "often", ""}}));
  }
}

// Each shard a page of its own, in the order added.
TEST(WorldOptionChoicesTest, ShardsArePagesInTheOrderAdded) {
  const std::vector<WorldOption> master = {
      Grouped("spiders", WorldOptionKind::Worldgen, "monsters", "怪物")};
  const std::vector<WorldOption> caves = {
      Grouped("spiders", WorldOptionKind::Worldgen, "monsters", "怪物"),
      Grouped("boons", WorldOptionKind::Worldgen, "monsters", "怪物")};
  OptionsWithChoices both;
  AddPage(both, "地上", WorldOptionChoices(master, LuaData(), LuaData()));
  AddPage(both, "洞穴", WorldOptionChoices(caves, LuaData(), LuaData()));
  EXPECT_EQ(both.pages, (std::vector<Text>{"地上", "洞穴"}));
  ASSERT_EQ(both.options.size(), 3u);
  EXPECT_EQ(both.options[0].page, 0);
  EXPECT_EQ(both.options[1].page, 1);
  EXPECT_EQ(both.options[2].page, 1);
  EXPECT_FALSE(both.options[1].headingAbove.empty()) << "each page starts with its heading";
  EXPECT_TRUE(both.options[2].headingAbove.empty());
}

}  // namespace
