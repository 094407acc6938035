// Mods' options on the command line: the options command's lines, and --option of generate, on
// row 2 of the fixture, whose modinfo.lua declares options of every kind.
#include <gtest/gtest.h>

#include "tests/cli/cli_fixture.h"

namespace {

// The lines of row 2 before the current values: name and label.
const char8_t* const kNames[] = {
    u8"\tLanguage", u8"lang\t语言", u8"range\tRange", u8"Draw over FoW\tDraw over",
    u8"quote\t",    u8"x=y\tEq",    u8"pair\tPair"};
// And after them: the default, then each choice as data=description.
const char8_t* const kChoices[] = {u8"0\t0=",
                                   u8"\"en\"\t\"en\"=English\t\"zh\"=中文",
                                   u8"10\t10=Short\t30=Long\t0.5=Half\t-1=Back",
                                   u8"false\ttrue=Yes\tfalse=No",
                                   u8"\"30\"\t\"a\\\"b\\\\c\"=30\t\"30\"=plain",
                                   u8"1\t1=one\t2=two",
                                   u8"{1,2}\t{1,2}=A\t{x=1}=B"};

// The options command's output for these current values, one per line of the mod.
std::string OptionLines(const std::vector<std::string>& current) {
  std::string lines;
  for (size_t i = 0; i < current.size(); ++i) {
    lines += Utf8(kNames[i]) + "\t" + current[i] + "\t" + Utf8(kChoices[i]) + "\n";
  }
  return lines;
}

const std::vector<std::string> kDefaults = {"0", "\"en\"", "10", "false", "\"30\"", "1", "{1,2}"};

class ModOptionsTest : public CliTest {
 protected:
  // The server's copy of the cluster, with this modoverrides.lua in both shards, as the owner
  // left it.
  void Remember(const std::string& overrides) {
    const Text cluster = ServerCopy().Cluster();
    RemoveTestTree(cluster);
    WriteTestFile(cluster + "\\cluster.ini", "[GAMEPLAY]\r\nmax_players = 6\r\n");
    WriteTestFile(cluster + "\\Master\\modoverrides.lua", overrides);
    WriteTestFile(cluster + "\\Caves\\modoverrides.lua", overrides);
  }
};

TEST_F(ModOptionsTest, OptionsListsEachOptionWithItsCurrentValue) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const Text run = NewCliRun("run", Settings(Client(), Text()));
  std::vector<std::string> remembered = kDefaults;
  remembered[1] = "\"zh\"";
  remembered[2] = "99";  // the owner's value, which is no choice
  remembered[6] = "{x=1}";
  const struct {
    const char* what;
    std::optional<std::string> overrides;
    std::vector<std::string> current;
  } cases[] = {
      {"nothing remembered", std::nullopt, kDefaults},
      {"the entry of the folder's name",
       "return { [\"workshop-2\"] = { enabled = true,\n"
       "  configuration_options = { lang = \"zh\", range = 99, pair = { x = 1 }, other = 1 } } }",
       remembered},
      {"the entry of the workshop number, not enabled",
       "return { [\"2\"] = { enabled = false,\n"
       "  configuration_options = { lang = \"zh\", range = 99, pair = { x = 1 } } } }",
       remembered},
      {"another mod's entry",
       "return { [\"workshop-1\"] = { configuration_options = { lang = \"zh\" } } }", kDefaults},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.overrides) {
      Remember(*c.overrides);
    } else {
      RemoveTestTree(ServerCopy().Cluster());
    }
    const auto before = TreeSnapshot(temp_.Path());
    const ProcessResult result = RunCli(run, {"options", "2"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, OptionLines(c.current));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(TreeSnapshot(temp_.Path()), before) << "nothing written";
  }
}

TEST_F(ModOptionsTest, AModWithoutOptionsSaysSo) {
  const ProcessResult result =
      RunCli(NewCliRun("run", std::nullopt), {"options", "--client", Arg(Client()), "1"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, Utf8(u8"tamberlode-cli: mod row 1 (模组一) has no options\n"));
}

TEST_F(ModOptionsTest, AnUnreadableRememberedFileStopsTheListWithStatus2) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  Remember("return {");
  const ProcessResult result =
      RunCli(NewCliRun("run", Settings(Client(), Text())), {"options", "2"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("modoverrides.lua"), std::string::npos) << result.err;
}

// Each case generates into a server whose copy of the cluster is the remembered one (or none),
// and gives the entry of row 2 that both shards' modoverrides.lua of that copy then hold; where
// the remembered file is edited in place, the whole file.
TEST_F(ModOptionsTest, OptionSetsAChoiceByDataOrDescription) {
  if (!ServerCopyUsable()) GTEST_SKIP() << kNoTestServerCopyFolder;
  const std::string kRemembered =
      "return { [\"2\"] = { enabled = true,\n"
      "  configuration_options = { lang = \"zh\", range = 30, extra = \"kept\" } } }";
  const struct {
    const char* what;
    std::optional<std::string> remembered;
    std::vector<std::string> options;
    std::string entry;
  } cases[] = {
      {"data as a literal",
       std::nullopt,
       {"--mod", "2", "--option", "2:lang=\"zh\""},
       R"(["workshop-2"]={configuration_options={lang="zh"},enabled=true},)"},
      {"descriptions, a name with spaces, a name holding =",
       std::nullopt,
       {"--mod", "2", "--option", "2:Draw over FoW=Yes", "--option", "2:range=Half", "--option",
        "2:x=y=two", "--option", Utf8(u8"2:lang=中文")},
       R"(["workshop-2"]={configuration_options={["Draw over FoW"]=true,lang="zh",range=0.5,)"
       R"(["x=y"]=2},enabled=true},)"},
      {"data before description",
       std::nullopt,
       {"--mod", "2", "--option", "2:quote=\"a\\\"b\\\\c\"", "--option", "2:range=-1", "--option",
        "2:pair={x=1}"},
       R"(["workshop-2"]={configuration_options={pair={x=1},quote="a\"b\\c",range=-1},)"
       R"(enabled=true},)"},
      {"a text's data bare",
       std::nullopt,
       {"--mod", "2", "--option", "2:lang=zh"},
       R"(["workshop-2"]={configuration_options={lang="zh"},enabled=true},)"},
      {"a literal that is the default: nothing written",
       std::nullopt,
       {"--mod", "2", "--option", "2:quote=\"30\""},
       R"(["workshop-2"]={enabled=true},)"},
      {"the last of one option counts",
       std::nullopt,
       {"--mod", "2", "--option", "2:range=Long", "--option", "2:range=Short"},
       R"(["workshop-2"]={enabled=true},)"},
      {"remembered values stay, a default goes, the remembered tick holds",
       kRemembered,
       {"--option", "2:lang=English"},
       "return { [\"2\"] = { enabled = true,\n"
       "  configuration_options = { range = 30, extra = \"kept\" } } }"},
      {"fresh: the other options start from their defaults",
       kRemembered,
       {"--fresh", "--mod", "2", "--option", "2:Draw over FoW=true"},
       "return { [\"2\"] = { enabled = true,\n"
       "  configuration_options = { extra = \"kept\", [\"Draw over FoW\"] = true } } }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.remembered) {
      Remember(*c.remembered);
    } else {
      RemoveTestTree(ServerCopy().Cluster());
    }
    const Text run = NewCliRun(c.what, Settings(Client(), Folder("server")));
    std::vector<std::string> arguments = {"generate"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProcessResult result = RunCli(run, arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string expected = c.remembered ? c.entry : "return {\r\n  " + c.entry + "\r\n  }";
    for (const char* shard : {"Master", "Caves"}) {
      EXPECT_EQ(ReadTestFile(ServerCopy().Cluster() + "\\" + shard + "\\modoverrides.lua"),
                expected)
          << shard;
    }
    if (!c.remembered) {
      EXPECT_EQ(ReadTestFile(OwnClusterIn(run) + "\\Master\\modoverrides.lua"), expected)
          << "the copy beside the program";
    }
  }
}

}  // namespace
