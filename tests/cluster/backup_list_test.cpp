// The list of backups: each shard's day and season from its newest snapshot's .meta, read as Lua
// data in the reading process, and zips that are no backups listed as such.
#include "cluster/backup_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"
#include "tests/support/zip_fixture.h"

namespace {

const std::string kSession = "Master/save/session/0123456789ABCDEF/";

struct Expected {
  const char* name;
  const char* time;
  BackupState state;
  SnapshotWorld master;
  SnapshotWorld caves;
};

bool operator==(const SnapshotWorld& a, const SnapshotWorld& b) {
  return a.read == b.read && a.day == b.day && a.season == b.season;
}

TEST(BackupList, DaysAndSeasonsOfTheNewestSnapshotsAndZipsThatAreNoBackups) {
  TempFolder temp;
  const Text folder = temp / "backups";
  const std::vector<std::pair<const char*, Bytes>> files = {
      {"MyDediServer_20261218-130509.zip",
       ZipFixture({{"cluster.ini", "[NETWORK]\n"},
                   {kSession + "0000000002", "older"},
                   {kSession + "0000000002.meta",
                    "return { clock = { cycles = 4 }, seasons = { season = \"autumn\" } }"},
                   {kSession + "0000000003", ""},
                   {kSession + "0000000003.meta",
                    "return { clock = { cycles = 5 }, seasons = { season = \"winter\" } }"},
                   // A player's file, no snapshot of the world.
                   {kSession + "A7ABCDEF/0000000009.meta", "return { clock = { cycles = 99 } }"},
                   {"Caves/save/session/FEDCBA9876543210/0000000001.meta",
                    "return { clock = { cycles = 0 }, seasons = { season = \"spring\" } }"}})},
      {"MyDediServer_20261217-080000.zip",
       ZipFixture({{"cluster.ini", ""},
                   {kSession + "0000000001.meta", "this is no Lua"},
                   {"Caves/save/session/FEDCBA9876543210/0000000001.meta",
                    "return { clock = { cycles = \"x\" }, seasons = {} }"}})},
      {"MyDediServer_20261216-000000.zip",
       ZipFixture({{"cluster.ini", ""}, {kSession + "0000000001.meta", "while true do end"}})},
      {"MyDediServer_20261215-000000.zip", Bytes{"PK\x03\x04 not really a zip at all"}},
      {"other.zip", ZipFixture({{"readme.txt", "hello"}})},
      {"notes.txt", Bytes{"not listed"}},
  };
  for (const auto& [name, bytes] : files) WriteTestFile(folder + "\\" + name, bytes.data);

  LuaJobClient reader(TestReader());
  const std::vector<ListedBackup> listed = ListBackups(folder, reader);
  const SnapshotWorld none;
  const Expected expected[] = {
      {"MyDediServer_20261218-130509.zip",
       "2026-12-18 13:05:09",
       BackupState::Backup,
       {true, 6, "winter"},
       {true, 1, "spring"}},
      {"MyDediServer_20261217-080000.zip",
       "2026-12-17 08:00:00",
       BackupState::Backup,
       none,
       {true, std::nullopt, ""}},
      {"MyDediServer_20261216-000000.zip", "2026-12-16 00:00:00", BackupState::Backup, none, none},
      {"MyDediServer_20261215-000000.zip", "2026-12-15 00:00:00", BackupState::Damaged, none, none},
      {"other.zip", "", BackupState::Foreign, none, none},
  };
  ASSERT_EQ(listed.size(), std::size(expected));
  for (size_t i = 0; i < listed.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(listed[i].name, expected[i].name);
    EXPECT_EQ(listed[i].time, expected[i].time);
    EXPECT_EQ(listed[i].state, expected[i].state);
    EXPECT_TRUE(listed[i].master == expected[i].master);
    EXPECT_TRUE(listed[i].caves == expected[i].caves);
    for (const auto& [name, bytes] : files) {
      if (listed[i].name == name) {
        EXPECT_EQ(listed[i].size, bytes.data.size());
      }
    }
  }
}

}  // namespace
