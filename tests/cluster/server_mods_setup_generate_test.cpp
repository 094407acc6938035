// A generation for a Steam edition server writes the ticked Workshop mods into the server's
// dedicated_server_mods_setup.lua, leaves a file it cannot edit as it is, and stops with nothing
// written on one the server could not run.
#include <gtest/gtest.h>

#include <string>

#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

class ServerModsSetupGenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* mod : {"workshop-1", "my-mod"}) {
      WriteTestFile(temp_ / ("client\\mods\\" + Text(mod) + "\\modinfo.lua"),
                    "name = \"M\" all_clients_require_mod = true");
    }
    MakeTestFolders(temp_ / "server\\mods");
    MakeTestFolders(temp_ / "run");
  }

  Text Setup() const { return temp_ / "server\\mods\\dedicated_server_mods_setup.lua"; }

  GenerateRequest Request(bool setup) const {
    GenerateRequest request;
    request.reader = TestReader();
    request.form.modKeys = {"workshop-1", "my-mod"};
    request.form.maxPlayers = 12;
    for (const char* mod : {"workshop-1", "my-mod"}) {
      ListedMod listed;
      listed.key = mod;
      listed.folder = temp_ / ("client\\mods\\" + Text(mod));
      request.listedMods.push_back(listed);
    }
    request.clientRoot = temp_ / "client";
    request.serverRoot = temp_ / "server";
    request.runFolder = temp_ / "run";
    request.clusterKey = "abcdefghijklmn";
    request.serverCopy = false;
    request.serverModsSetup = setup;
    return request;
  }

  TempFolder temp_;
};

TEST_F(ServerModsSetupGenerateTest, TheTickedWorkshopModsAreAddedBesideTheCopies) {
  WriteTestFile(Setup(), "-- mine\nServerModCollectionSetup(\"5\")\n");
  const GenerateReport report = Generate(Request(true));
  ASSERT_EQ(report.outcome, GenerateOutcome::KeptLocal);
  EXPECT_EQ(ReadTestFile(Setup()),
            "-- mine\nServerModCollectionSetup(\"5\")\n"
            "ServerModSetup(\"1\") -- added by Tamberlode\n");
  EXPECT_TRUE(TestPathExists(temp_ / "server\\mods\\workshop-1\\modinfo.lua"));
  EXPECT_TRUE(TemporaryFilesUnder(temp_ / "server\\mods").empty());
}

TEST_F(ServerModsSetupGenerateTest, SwitchedOffTheFileIsNeitherMadeNorChanged) {
  Generate(Request(false));
  EXPECT_FALSE(TestPathExists(Setup()));
  WriteTestFile(Setup(), "-- mine\n");
  ASSERT_EQ(Generate(Request(false)).outcome, GenerateOutcome::KeptLocal);
  EXPECT_EQ(ReadTestFile(Setup()), "-- mine\n");
}

TEST_F(ServerModsSetupGenerateTest, AFileOfMoreThanPlainCallsStaysAndTheMessageSaysSo) {
  const std::string loop = "for i = 1, 2 do ServerModSetup(\"10\" .. i) end\n";
  WriteTestFile(Setup(), loop);
  const GenerateReport report = Generate(Request(true));
  ASSERT_EQ(report.outcome, GenerateOutcome::KeptLocal);
  EXPECT_EQ(ReadTestFile(Setup()), loop);
  EXPECT_EQ(report.serverModsSetupUntouched, Setup());
  const std::vector<Text> messages = GenerateMessages(report);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("dedicated_server_mods_setup.lua"), Text::npos);
  EXPECT_NE(messages[0].find("没有改动它"), Text::npos);
  EXPECT_TRUE(TestPathExists(temp_ / "run\\MyDediServer\\cluster.ini"));
}

TEST_F(ServerModsSetupGenerateTest, AFileTheServerCannotRunStopsEverything) {
  WriteTestFile(Setup(), "ServerModSetup(\"1\"\n");
  const GenerateReport report = Generate(Request(true));
  ASSERT_EQ(report.outcome, GenerateOutcome::UnreadableFile);
  ASSERT_TRUE(report.unreadable);
  EXPECT_EQ(report.unreadable->path, Setup());
  EXPECT_EQ(report.unreadable->cause, UnreadableCause::LuaError);
  EXPECT_EQ(ReadTestFile(Setup()), "ServerModSetup(\"1\"\n");
  EXPECT_FALSE(TestPathExists(temp_ / "server\\mods\\workshop-1"));
  EXPECT_FALSE(TestPathExists(temp_ / "run\\MyDediServer"));
  EXPECT_NE(GenerateMessages(report)[0].find("dedicated_server_mods_setup.lua"), Text::npos);
}

}  // namespace
