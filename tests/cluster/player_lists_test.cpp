// The lists of who may play: IDs checked as they are typed, the owner's files read as the game
// reads them, and a generation that merges the owner's additions and removals into what each copy
// holds at that moment, so a ban the server appended meanwhile stays.
#include "cluster/player_lists.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "cluster/remembered_cluster.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

using namespace std::string_literals;

// One typed text and what KleiIdOf must make of it: the corrected ID, or nullopt when the text is
// refused.
struct IdCase {
  Text typed;
  std::optional<Text> id;
};

// Only the ends are trimmed, and only an all-lower-case "ku_" is corrected: " ku_abc " gives
// "KU_abc", with the rest of the ID keeping its case, while "Ku_Ab12" is refused. After the prefix
// there must be at least one character, each an ASCII letter or digit, so "KU_" alone, an inner
// space, a hyphen and a second underscore all fail.
TEST(KleiIdTest, TypedIdsAreTrimmedAndCorrectedOrRefused) {
  const IdCase cases[] = {
      {"KU_Ab12Cd34", "KU_Ab12Cd34"},
      {"  KU_Ab12Cd34 ", "KU_Ab12Cd34"},
      {"\tKU_x\t", "KU_x"},
      {"　KU_Ab12Cd34　", "KU_Ab12Cd34"},  // the spaces of a Chinese input method
      {"ku_Ab12Cd34", "KU_Ab12Cd34"},
      {" ku_abc ", "KU_abc"},
      {"KU_", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"KU_Ab 12", std::nullopt},
      {"KU_Ab-12", std::nullopt},
      {"KU_Ab_12", std::nullopt},
      {"KU_Ab１2", std::nullopt},  // a full-width digit
      {"Ku_Ab12", std::nullopt},
      {"OU_Ab12", std::nullopt},
      {"张三", std::nullopt},
      {"KU_张三", std::nullopt},
      {"Ab12Cd34", std::nullopt},
  };
  for (const IdCase& c : cases) {
    SCOPED_TRACE(Utf8(c.typed));
    EXPECT_EQ(KleiIdOf(c.typed), c.id);
  }
}

// Checks fragments rather than the whole message, so its wording may change as long as it still
// quotes what was typed, shows the form of an ID and names the places to find one.
TEST(KleiIdTest, TheRefusalSaysWhatAnIdLooksLikeAndWhereItIs) {
  const Text refusal = KleiIdRefusal("张三");
  for (const Text& part : {Text("“张三”"), Text("KU_"), Text("字母和数字"), Text("主菜单"),
                           Text("accounts.klei.com"), Text("server_log.txt")}) {
    EXPECT_NE(refusal.find(part), Text::npos) << Utf8(part);
  }
}

struct DecodeCase {
  const char* what;
  // A std::string and not a const char*, because one case holds a zero byte, which its s suffix
  // keeps from ending the text early.
  std::string file;
  // nullopt means the bytes are refused as a list; an empty file is a valid list with no lines, so
  // the two must stay distinct.
  std::optional<std::vector<Text>> lines;
};

// Decoding is more lenient than typing: blank lines and repeats are dropped and the first
// occurrence sets the order, but a line that is no ID is kept exactly, its outer spaces included.
// " KU_1 " therefore stays a different line from "KU_1", and "ku_2" is not corrected. Bytes that
// are not UTF-8, or a zero byte, refuse the whole file instead of losing one line.
TEST(PlayerListFileTest, LinesAreReadAsTheGameReadsThem) {
  const DecodeCase cases[] = {
      {"LF", "KU_1\nKU_2\n", std::vector<Text>{"KU_1", "KU_2"}},
      {"CR LF and a byte-order mark", "\xEF\xBB\xBFKU_1\r\nKU_2\r\n",
       std::vector<Text>{"KU_1", "KU_2"}},
      {"no line end at the end", "KU_1\nKU_2", std::vector<Text>{"KU_1", "KU_2"}},
      {"blank lines", "\n\r\nKU_1\n  \n\t\r\nKU_2\n\n", std::vector<Text>{"KU_1", "KU_2"}},
      {"duplicates", "KU_1\nKU_2\nKU_1\r\nKU_2\n", std::vector<Text>{"KU_1", "KU_2"}},
      {"lines that are no IDs, as they are", Utf8(u8"张三\n KU_1 \nku_2\n"),
       std::vector<Text>{"张三", " KU_1 ", "ku_2"}},
      {"empty", "", std::vector<Text>{}},
      {"code page 936", "\xD5\xC5\xC8\xFD\n", std::nullopt},
      {"a zero byte", "KU_1\n\0\n"s, std::nullopt},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodePlayerList(Bytes{c.file}), c.lines);
  }
}

// Every line gets its LF, the last one too, so no lines give an empty file and not a single line
// end.
TEST(PlayerListFileTest, ListsAreWrittenAsUtf8LinesEndedByLf) {
  EXPECT_EQ(EncodePlayerList({"KU_1", "张三"}).data, Utf8(u8"KU_1\n张三\n"));
  EXPECT_EQ(EncodePlayerList({}).data, "");
}

// An edit keeps a line on at most one side and only once. Adding KU_1 twice leaves one entry, and
// removing it afterwards takes it out of the additions and puts it among the removals.
TEST(PlayerListEditTest, AnAdditionUndoesARemovalAndTheOtherWayRound) {
  PlayerListEdit edit;
  AddLine(edit, "KU_1");
  AddLine(edit, "KU_1");
  RemoveLine(edit, "KU_2");
  EXPECT_EQ(edit, (PlayerListEdit{{"KU_1"}, {"KU_2"}}));
  RemoveLine(edit, "KU_1");
  AddLine(edit, "KU_2");
  EXPECT_EQ(edit, (PlayerListEdit{{"KU_2"}, {"KU_1"}}));
  // Only membership counts: KU_1 and KU_2 change places without entering the edit, while the new
  // KU_3 is an addition and the absent 张三 a removal.
  EXPECT_EQ(EditBetween({"KU_1", "张三", "KU_2"}, {"KU_2", "KU_3", "KU_1"}),
            (PlayerListEdit{{"KU_3"}, {"张三"}}));
}

// The generation, in both copies.
class PlayerListsGenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeTestFolders(temp_ / "client\\mods");
    MakeTestFolders(temp_ / "server\\mods");
    MakeTestFolders(temp_ / "run");
  }

  Text Local() const { return temp_ / "run\\MyDediServer"; }
  Text Server() const { return temp_ / "home\\MyDediServer"; }

  // The base request ticks no mods, edits no list and leaves the whitelist slots unset; each test
  // changes only the fields it is about.
  GenerateRequest Request() const {
    GenerateRequest request;
    request.reader = TestReader();
    request.form.clusterName = "Server";
    request.form.maxPlayers = 12;
    request.clientRoot = temp_ / "client";
    request.serverRoot = temp_ / "server";
    request.runFolder = temp_ / "run";
    request.clusterKey = "abcdefghijklmn";
    request.serverCluster = Server();
    return request;
  }

  TempFolder temp_;
};

// Stands for "no such file" in the tables. As an expected result it is compared with what
// ReadTestFile gives, so it must stay equal to the text that function returns for a file that is
// not there.
constexpr const char* kMissing = "<missing>";

struct ListCase {
  const char* what;
  PlayerList list;
  std::string local;   // the file in the copy beside the program; kMissing: none
  std::string server;  // in the server's copy
  // One edit is applied to both copies, each of which may start from a different list; hence the
  // two separate results.
  PlayerListEdit edit;
  std::string localAfter;
  std::string serverAfter;
};

// The edit is merged into each copy's own list, and neither copy is overwritten with the other's:
// adding KU_3 turns KU_1 into KU_1, KU_3 beside the program, and KU_1, KU_2 into KU_1, KU_2, KU_3
// on the server. A list that changes is written afresh, with LF line ends and without byte-order
// mark, blank lines or repeats; one that does not change keeps its bytes, and a missing file is
// not created for it.
TEST_F(PlayerListsGenerateTest, EditsAreMergedIntoWhatEachCopyHolds) {
  const std::string bom = "\xEF\xBB\xBF";
  const ListCase cases[] = {
      {"an admin added where there is no list",
       PlayerList::Admin,
       kMissing,
       kMissing,
       {{"KU_Ab12Cd34"}, {}},
       "KU_Ab12Cd34\n",
       "KU_Ab12Cd34\n"},
      {"an ID added after those there",
       PlayerList::Whitelist,
       "KU_1\n",
       "KU_1\nKU_2\n",
       {{"KU_3"}, {}},
       "KU_1\nKU_3\n",
       "KU_1\nKU_2\nKU_3\n"},
      {"an ID removed, the others kept",
       PlayerList::Whitelist,
       "KU_1\nKU_2\nKU_3\n",
       "KU_2\nKU_3\n",
       {{}, {"KU_2"}},
       "KU_1\nKU_3\n",
       "KU_3\n"},
      {"the last ID removed: the file is written empty",
       PlayerList::Block,
       "KU_1\n",
       "KU_1\r\n",
       {{}, {"KU_1"}},
       "",
       ""},
      {"a line that is no ID kept",
       PlayerList::Admin,
       Utf8(u8"张三\r\nKU_1\r\n"),
       Utf8(u8"张三\r\nKU_1\r\n"),
       {{"KU_2"}, {}},
       Utf8(u8"张三\nKU_1\nKU_2\n"),
       Utf8(u8"张三\nKU_1\nKU_2\n")},
      {"a line that is no ID removed",
       PlayerList::Admin,
       Utf8(u8"张三\nKU_1\n"),
       Utf8(u8"KU_1\n张三\n"),
       {{}, {"张三"}},
       "KU_1\n",
       "KU_1\n"},
      {"duplicates written once",
       PlayerList::Block,
       "KU_1\nKU_2\nKU_1\n",
       "KU_1\nKU_1\n",
       {{"KU_2", "KU_3"}, {}},
       "KU_1\nKU_2\nKU_3\n",
       "KU_1\nKU_2\nKU_3\n"},
      {"CR LF, a byte-order mark and blank lines",
       PlayerList::Block,
       bom + "KU_1\r\n\r\nKU_2\r\n\r\n",
       bom + "\r\nKU_2\r\nKU_1",
       {{}, {"KU_2"}},
       "KU_1\n",
       "KU_1\n"},
      {"an addition already there changes nothing",
       PlayerList::Admin,
       "KU_1\r\n\r\nKU_1\r\n",
       kMissing,
       {{"KU_1"}, {}},
       "KU_1\r\n\r\nKU_1\r\n",
       "KU_1\n"},
      {"a removal of what is not there changes nothing",
       PlayerList::Whitelist,
       bom + "KU_1\r\n",
       kMissing,
       {{}, {"KU_2"}},
       bom + "KU_1\r\n",
       kMissing},
      {"no edit leaves the files as they are",
       PlayerList::Block,
       "KU_1\r\nKU_1\r\n",
       kMissing,
       {},
       "KU_1\r\nKU_1\r\n",
       kMissing},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Text file = PlayerListFile(c.list);
    // A first generation sets up both copies, so that the one under test meets existing clusters.
    // It must leave no list files behind, or the cases that start from a missing file would fail.
    ASSERT_TRUE(Succeeded(Generate(Request())));
    // The order of the copies here is also the order of the stamps below, which are matched by
    // index.
    const std::pair<Text, std::string> before[] = {{Local(), c.local}, {Server(), c.server}};
    for (const auto& [cluster, bytes] : before) {
      if (bytes != kMissing) WriteTestFile(cluster + "\\" + file, bytes);
    }
    std::vector<std::string> stamps;
    // Taken after the owner's files are in place and before the second generation, so a differing
    // stamp can only come from that generation.
    for (const auto& [cluster, bytes] : before) stamps.push_back(FileStamp(cluster + "\\" + file));
    GenerateRequest request = Request();
    // The edits are indexed by the list's enum value; the tests below use the bare indexes 0 for
    // the admin list, 1 for the whitelist and 2 for the block list.
    request.form.playerEdits[static_cast<size_t>(c.list)] = c.edit;
    ASSERT_EQ(Generate(request).outcome, GenerateOutcome::ServerCopyWritten);
    EXPECT_EQ(ReadTestFile(Local() + "\\" + file), c.localAfter);
    EXPECT_EQ(ReadTestFile(Server() + "\\" + file), c.serverAfter);
    // A file whose list did not change is not written at all, and the other lists stay missing.
    for (size_t i = 0; i < 2; ++i) {
      const auto& [cluster, bytes] = before[i];
      // Equal bytes alone would not show that a file was left alone, since it could have been
      // rewritten with the same content; the stamp tells the two apart.
      if (bytes != kMissing && ReadTestFile(cluster + "\\" + file) == bytes) {
        EXPECT_EQ(FileStamp(cluster + "\\" + file), stamps[i]) << Utf8(cluster);
      }
    }
    for (PlayerList other : kPlayerLists) {
      if (other == c.list) continue;
      for (const Text& cluster : {Local(), Server()}) {
        EXPECT_FALSE(TestPathExists(cluster + "\\" + PlayerListFile(other)));
      }
    }
    // All cases share one temporary folder, so both clusters go before the next case, which would
    // otherwise find this one's lists.
    for (const Text& cluster : {Local(), Server()}) RemoveTestTree(cluster);
  }
}

// The owner opens the lists, and while he edits them an admin bans someone in the game: the
// server appends the ban, and the generation keeps it beside the owner's own ban.
TEST_F(PlayerListsGenerateTest, ABanTheServerAppendedMeanwhileStays) {
  ASSERT_TRUE(Succeeded(Generate(Request())));
  WriteTestFile(Server() + "\\blocklist.txt", "KU_1\n");
  // Remembers the list as it was when opened. The edit is later worked out against this state and
  // not against the file as it is by then.
  const RememberedCluster opened = RememberCluster(Server(), Local(), TestReader());
  ASSERT_EQ(opened.playerLists[2], std::vector<Text>{"KU_1"});
  std::vector<Text> shown = opened.playerLists[2];
  shown.push_back("KU_3");

  WriteTestFile(Server() + "\\blocklist.txt", "KU_1\nKU_2\n");  // the server's ban
  GenerateRequest request = Request();
  // The difference between opened and shown is just the addition of KU_3. KU_2 is in neither, so
  // the edit says nothing about it and the merge keeps it.
  request.form.playerEdits[2] = EditBetween(opened.playerLists[2], shown);
  ASSERT_EQ(Generate(request).outcome, GenerateOutcome::ServerCopyWritten);
  EXPECT_EQ(ReadTestFile(Server() + "\\blocklist.txt"), "KU_1\nKU_2\nKU_3\n");
  // The local copy had no block list, so it receives the owner's addition alone; the server's bans
  // are not copied over.
  EXPECT_EQ(ReadTestFile(Local() + "\\blocklist.txt"), "KU_3\n");
}

TEST_F(PlayerListsGenerateTest, TheListsOpenFromTheServersCopyFirst) {
  WriteTestFile(Local() + "\\cluster.ini", "[NETWORK]\r\nwhitelist_slots = 2\r\n");
  WriteTestFile(Local() + "\\adminlist.txt", "KU_local\n");
  // The server has no cluster yet, so the lists and the slots come from the local copy.
  EXPECT_EQ(RememberCluster(Server(), Local(), TestReader()).playerLists[0],
            std::vector<Text>{"KU_local"});
  EXPECT_EQ(RememberCluster(Server(), Local(), TestReader()).whitelistSlots, 2);
  WriteTestFile(Server() + "\\cluster.ini", "[NETWORK]\r\ncluster_name = x\r\n");
  WriteTestFile(Server() + "\\whitelist.txt", Utf8(u8"\uFEFFKU_1\r\n好友\r\n"));
  // Once the server's copy has its cluster.ini, everything comes from there and nothing is filled
  // in from the local one: the admin list is empty despite KU_local, and the slots are 0 and not
  // 2.
  const RememberedCluster remembered = RememberCluster(Server(), Local(), TestReader());
  EXPECT_EQ(remembered.playerLists[0], std::vector<Text>{});
  EXPECT_EQ(remembered.playerLists[1], (std::vector<Text>{"KU_1", "好友"}));
  EXPECT_EQ(remembered.whitelistSlots, 0);
}

TEST_F(PlayerListsGenerateTest, AListThatCannotBeReadStopsTheGeneration) {
  ASSERT_TRUE(Succeeded(Generate(Request())));
  WriteTestFile(Server() + "\\whitelist.txt", "KU_1\n\xD5\xC5\n");
  GenerateRequest request = Request();
  // The edit is to the admin list, while the unreadable file is the whitelist: one bad list stops
  // the whole generation, even when nobody edited it.
  request.form.playerEdits[0].added = {"KU_2"};
  request.form.clusterName = "Changed";
  // Both the new cluster name and the new admin would show in the tree, so an equal snapshot
  // proves the lists are checked before anything is written.
  const auto before = TreeSnapshot(temp_.Path());
  const GenerateReport report = Generate(request);
  EXPECT_EQ(report.outcome, GenerateOutcome::UnreadableFile);
  EXPECT_EQ(TreeSnapshot(temp_.Path()), before);
  ASSERT_TRUE(report.unreadable);
  EXPECT_EQ(report.unreadable->path, Server() + "\\whitelist.txt");
  EXPECT_EQ(report.unreadable->cause, UnreadableCause::NotUtf8);
}

struct SlotsCase {
  const char* what;
  std::string clusterIni;  // kMissing: a first generation
  // nullopt leaves the owner's key as it is. A 0 is a real value: it replaces a 4 already there,
  // but adds no line where the key is missing.
  std::optional<std::int32_t> slots;
  std::string network;  // the [NETWORK] section after the generation
};

TEST_F(PlayerListsGenerateTest, WhitelistSlotsAreSetOrKept) {
  const std::string network =
      "[NETWORK]\r\ncluster_description = This server is super duper!\r\ncluster_name = "
      "Server\r\ncluster_intention = cooperative\r\ncluster_password = \r\n";
  // The section sits between two others and holds a comment line, so the cases also show that the
  // value changes in its own line, with the comment above it kept.
  const std::string owner = "[GAMEPLAY]\r\nmax_players = 12\r\n\r\n" + network +
                            "; friends\r\nwhitelist_slots = 4\r\n\r\n[MISC]\r\n";
  const SlotsCase cases[] = {
      {"not set, no key", kMissing, std::nullopt, network},
      {"set to 0 where there is no key", kMissing, 0, network},
      {"set where there is no key", kMissing, 6, network + "whitelist_slots = 6\r\n"},
      {"not set: the owner's line stays", owner, std::nullopt,
       network + "; friends\r\nwhitelist_slots = 4\r\n"},
      {"set to what is there: the line stays", owner, 4,
       network + "; friends\r\nwhitelist_slots = 4\r\n"},
      {"changed in its own line", owner, 12, network + "; friends\r\nwhitelist_slots = 12\r\n"},
      {"set to 0 over a number", owner, 0, network + "; friends\r\nwhitelist_slots = 0\r\n"},
  };
  for (const SlotsCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Text& cluster : {Local(), Server()}) {
      if (c.clusterIni != kMissing) WriteTestFile(cluster + "\\cluster.ini", c.clusterIni);
    }
    GenerateRequest request = Request();
    request.form.whitelistSlots = c.slots;
    ASSERT_EQ(Generate(request).outcome, GenerateOutcome::ServerCopyWritten);
    for (const Text& cluster : {Local(), Server()}) {
      const std::string ini = ReadTestFile(cluster + "\\cluster.ini");
      const size_t start = ini.find("[NETWORK]");
      ASSERT_NE(start, std::string::npos);
      const size_t end = ini.find("\r\n\r\n", start);
      // The section ends at the first blank line; adding 2 keeps the CR LF of its last line and
      // leaves out the blank line itself.
      EXPECT_EQ(ini.substr(start, end + 2 - start), c.network) << Utf8(cluster);
    }
    for (const Text& cluster : {Local(), Server()}) RemoveTestTree(cluster);
  }
}

}  // namespace
