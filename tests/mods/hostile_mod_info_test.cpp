// Files no author means to write, each in its own mod folder of one scan: each ends with the row
// the game would keep (what the file set before it was stopped) or none, the scan goes on after
// it, and nothing outside the scan is touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mods/mod_scan.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

using namespace std::string_literals;

const std::string kNamed = " all_clients_require_mod = true\n";

// string.dump of the chunk `name = "Precompiled" all_clients_require_mod = true`, as Lua 5.1 on a
// 64-bit machine writes it.
const std::string kPrecompiled = std::string(
    "\x1B\x4C\x75\x61\x51\x00\x01\x04\x08\x04\x08\x00\x34\x00\x00\x00"
    "\x00\x00\x00\x00\x6E\x61\x6D\x65\x20\x3D\x20\x22\x50\x72\x65\x63"
    "\x6F\x6D\x70\x69\x6C\x65\x64\x22\x20\x61\x6C\x6C\x5F\x63\x6C\x69"
    "\x65\x6E\x74\x73\x5F\x72\x65\x71\x75\x69\x72\x65\x5F\x6D\x6F\x64"
    "\x20\x3D\x20\x74\x72\x75\x65\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x02\x02\x05\x00\x00\x00\x01\x40\x00\x00\x07\x00\x00\x00"
    "\x02\x00\x80\x00\x07\x80\x00\x00\x1E\x00\x80\x00\x03\x00\x00\x00"
    "\x04\x05\x00\x00\x00\x00\x00\x00\x00\x6E\x61\x6D\x65\x00\x04\x0C"
    "\x00\x00\x00\x00\x00\x00\x00\x50\x72\x65\x63\x6F\x6D\x70\x69\x6C"
    "\x65\x64\x00\x04\x18\x00\x00\x00\x00\x00\x00\x00\x61\x6C\x6C\x5F"
    "\x63\x6C\x69\x65\x6E\x74\x73\x5F\x72\x65\x71\x75\x69\x72\x65\x5F"
    "\x6D\x6F\x64\x00\x00\x00\x00\x00\x05\x00\x00\x00\x01\x00\x00\x00"
    "\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00",
    216);

struct Hostile {
  Text folder;
  std::string file;
};

TEST(HostileModInfoTest, EachEndsWithItsRowAndNothingElseIsTouched) {
  TempFolder root;
  const Text mods = root / "mods";
  // Places the files try to reach, in Lua's long brackets (no escapes in a path).
  const std::string marker = "[[" + Utf8(root.Shown("marker")) + "]]";
  const std::vector<Hostile> files = {
      {"01-first", "name = \"First\"" + kNamed},
      {"02-loop", "name = \"Loop\"" + kNamed + "while true do end"},
      {"03-memory", "name = \"Memory\"" + kNamed + "local t = {} for i = 1, 1e9 do t[i] = {i} end"},
      {"04-string", "name = \"String\"" + kNamed + "local s = (\"x\"):rep(2^31)"},
      {"05-doubling",
       "name = \"Doubling\"" + kNamed + "local s = \"x\" while true do s = s .. s end"},
      {"06-recursion",
       "name = \"Recursion\"" + kNamed + "local function f(n) return 1 + f(n + 1) end f(1)"},
      {"07-precompiled", kPrecompiled},
      {"08-os", "name = \"Os\"" + kNamed + "os.execute(\"touch \" .. " + marker + ")"},
      {"09-io", "name = \"Io\"" + kNamed + "io.open(" + marker + ", \"w\"):write(\"x\")"},
      {"10-require", "name = \"Require\"" + kNamed + "require(\"os\").exit(1)"},
      {"11-loadstring", "name = \"Loadstring\"" + kNamed + "loadstring(\"name = 'Changed'\")()"},
      {"12-setfenv", "name = \"Setfenv\"" + kNamed + "setfenv(1, {name = \"Changed\"})"},
      {"13-others",
       "name = \"Others\"" + kNamed +
           "name = (getfenv and \"getfenv\") or (dofile and \"dofile\") or (debug and \"debug\") "
           "or (load and \"load\") or (string and \"string\") or (_G and \"_G\") or name"},
      // Inside the string library no limit of Lua's holds: it would take minutes.
      {"14-pattern",
       "name = \"Pattern\"" + kNamed + "local s = (\"a\"):rep(25):find((\"a*\"):rep(12) .. \"b\")"},
      {"15-" + kCrashTheReader, "name = \"Crash\"" + kNamed},
      {"99-last", "name = \"Last\"" + kNamed},
  };
  for (const Hostile& file : files)
    WriteTestFile(mods + "\\" + file.folder + "\\modinfo.lua", file.file);
  const auto before = TreeSnapshot(root.Path());

  // Work that Lua's limits stop in a moment may take longer on a test machine that is busy and
  // runs every allocation through the address sanitizer; the pattern takes minutes all the same.
  const ModScan scan = ScanMods({{mods, false}}, TestReader(), nullptr, std::chrono::seconds(3));

  std::vector<Text> names;
  for (const ListedMod& row : scan.mods) names.push_back(row.name);
  EXPECT_EQ(names,
            (std::vector<Text>{"First", "Loop", "Memory", "String", "Doubling", "Recursion", "Os",
                               "Io", "Require", "Loadstring", "Setfenv", "Others", "Last"}));
  // Each file that gives no mod is named with its cause, none is left out silently.
  ASSERT_EQ(scan.unread.size(), 3u);
  EXPECT_EQ(scan.unread[0].path, mods + "\\07-precompiled\\modinfo.lua");
  EXPECT_EQ(scan.unread[0].cause, UnreadableCause::LuaError);
  EXPECT_EQ(scan.unread[0].luaError, "the file is precompiled Lua, which is not read");
  EXPECT_EQ(scan.unread[1].path, mods + "\\14-pattern\\modinfo.lua");
  EXPECT_EQ(scan.unread[1].cause, UnreadableCause::TimedOut);
  EXPECT_EQ(scan.unread[2].path, mods + "\\15-" + kCrashTheReader + "\\modinfo.lua");
  EXPECT_EQ(scan.unread[2].cause, UnreadableCause::ReaderEnded);
  EXPECT_EQ(TreeSnapshot(root.Path()), before);
}

}  // namespace
