// The server's dedicated_server_mods_setup.lua: a marked line for each ticked Workshop mod, added
// to what the owner wrote, read back as the server runs the file.
#include "cluster/server_mods_setup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/mod_reader_for_tests.h"

namespace {

// Comments only, as a fresh server install (and every server update) leaves the file.
const std::string kShipped =
    "--Put calls to ServerModSetup and ServerModCollectionSetup here; they run on boot.\n"
    "\n"
    "--ServerModSetup takes the Workshop id of a mod, the number at the end of its page's url.\n"
    "\t--ServerModSetup(\"350811795\")\n"
    "\n"
    "--ServerModCollectionSetup takes the Workshop id of a collection.\n"
    "\t--ServerModCollectionSetup(\"379114180\")\n";

struct SetupCase {
  const char* name;
  std::optional<std::string> file;
  std::vector<Text> ids;
  SetupEditOutcome outcome;
  std::string expected;    // for Edited
  std::vector<Text> mods;  // what the expected file sets up, in order
  std::vector<Text> collections;
};

const std::vector<SetupCase> kCases = {
    {"none",
     std::nullopt,
     {"111", "222"},
     SetupEditOutcome::Edited,
     "ServerModSetup(\"111\") -- added by Tamberlode\n"
     "ServerModSetup(\"222\") -- added by Tamberlode\n",
     {"111", "222"},
     {}},
    {"none and nothing ticked", std::nullopt, {}, SetupEditOutcome::Unchanged, "", {}, {}},
    {"shipped comments",
     kShipped,
     {"111"},
     SetupEditOutcome::Edited,
     kShipped + "ServerModSetup(\"111\") -- added by Tamberlode\n",
     {"111"},
     {}},
    {"owner's lines, a collection and comments; one mod unticked since",
     "-- my server\r\n"
     "ServerModSetup(\"333\") -- the owner's own\r\n"
     "ServerModSetup(\"555\") -- added by Tamberlode\r\n"
     "--[[ kept\r\nServerModSetup(\"666\") -- added by Tamberlode\r\n]]\r\n"
     "ServerModCollectionSetup(\"444\")\r\n"
     "  ServerModSetup(\"222\") -- added by Tamberlode\r\n"
     "ServerModSetup(\"333\") -- added by Tamberlode\r\n"
     "ServerModSetup '777'",
     {"111", "222", "333"},
     SetupEditOutcome::Edited,
     "-- my server\r\n"
     "ServerModSetup(\"333\") -- the owner's own\r\n"
     "--[[ kept\r\nServerModSetup(\"666\") -- added by Tamberlode\r\n]]\r\n"
     "ServerModCollectionSetup(\"444\")\r\n"
     "  ServerModSetup(\"222\") -- added by Tamberlode\r\n"
     "ServerModSetup '777'\r\n"
     "ServerModSetup(\"111\") -- added by Tamberlode\r\n",
     {"333", "222", "777", "111"},
     {"444"}},
    {"after a server update reset it",
     kShipped,
     {"222", "111"},
     SetupEditOutcome::Edited,
     kShipped + "ServerModSetup(\"222\") -- added by Tamberlode\n"
                "ServerModSetup(\"111\") -- added by Tamberlode\n",
     {"222", "111"},
     {}},
    {"everything named already",
     "\xEF\xBB\xBFServerModSetup(\"1\")\nServerModSetup(\"2\") -- added by Tamberlode",
     {"2", "1"},
     SetupEditOutcome::Unchanged,
     "",
     {},
     {}},
    {"a byte-order mark and no line end",
     "\xEF\xBB\xBFServerModSetup(\"1\")",
     {"2"},
     SetupEditOutcome::Edited,
     "\xEF\xBB\xBFServerModSetup(\"1\")\nServerModSetup(\"2\") -- added by Tamberlode\n",
     {"1", "2"},
     {}},
    {"a computed id",
     "ServerModSetup(\"12\" .. \"3\")\n",
     {"9"},
     SetupEditOutcome::NotPlain,
     "",
     {},
     {}},
    {"a loop",
     "for i = 1, 2 do ServerModSetup(\"10\" .. i) end\n",
     {"9"},
     SetupEditOutcome::NotPlain,
     "",
     {},
     {}},
    {"a number", "ServerModSetup(350811795)\n", {"9"}, SetupEditOutcome::NotPlain, "", {}, {}},
    {"a Lua error", "ServerModSetup(\"1\"\n", {"9"}, SetupEditOutcome::Unreadable, "", {}, {}},
    {"a call the environment lacks",
     "print(\"hi\")\n",
     {},
     SetupEditOutcome::Unreadable,
     "",
     {},
     {}},
};

TEST(ServerModsSetupTest, EachFileGetsTheLinesOfTheTickedModsAndReadsBack) {
  LuaJobClient reader(TestReader());
  for (const SetupCase& test : kCases) {
    SCOPED_TRACE(test.name);
    std::optional<Bytes> file;
    if (test.file) file = Bytes{*test.file};
    const ServerModsSetupEdit edit = EditServerModsSetup(file, test.ids, reader);
    ASSERT_EQ(edit.outcome, test.outcome);
    if (test.outcome == SetupEditOutcome::Unreadable) {
      EXPECT_TRUE(edit.run.failed);
      EXPECT_FALSE(edit.run.luaError.empty());
    }
    if (test.outcome != SetupEditOutcome::Edited) continue;
    EXPECT_EQ(edit.bytes.data, test.expected);
    // The server's own reading of the result.
    const ServerModsSetupRun run = RunServerModsSetup(edit.bytes, reader);
    ASSERT_FALSE(run.failed) << run.luaError;
    std::vector<Text> mods, collections;
    for (const SetupCall& call : run.calls)
      (call.collection ? collections : mods).push_back(call.id);
    EXPECT_EQ(mods, test.mods);
    EXPECT_EQ(collections, test.collections);
  }
}

TEST(ServerModsSetupTest, OnlyWorkshopKeysGiveIds) {
  EXPECT_EQ(WorkshopIdsOf(
                {"workshop-12", "my-mod", "workshop-", "workshop-1a", "workshop-12", "workshop-3"}),
            (std::vector<Text>{"12", "3"}));
}

TEST(ServerModsSetupTest, AFileThatLoopsIsStoppedByTheLimits) {
  LuaJobClient reader(TestReader());
  const ServerModsSetupRun run = RunServerModsSetup(Bytes{"while true do end"}, reader);
  EXPECT_TRUE(run.failed);
  EXPECT_EQ(EditServerModsSetup(Bytes{"while true do end"}, {"1"}, reader).outcome,
            SetupEditOutcome::Unreadable);
}

}  // namespace
