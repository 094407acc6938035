#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "mods/listed_mod.h"
#include "tests/mods/mod_info_fixture.h"

namespace {

using namespace std::string_literals;

const std::string kFlag = "\nall_clients_require_mod = true\n";

struct Case {
  const char* what;
  std::string content;
  std::optional<Text> name;  // the row's name; none: no row. The folder is "modfolder".
};

using ModReaderTest = ModInfoTest;

// Every expectation here is what Lua 5.1 gives when it runs the file as the game does (checked
// with the lua5.1 interpreter: folder_name = "modfolder", locale = "zhr").
TEST_F(ModReaderTest, NamesAsLuaGivesThem) {
  const Case cases[] = {
      {"single-line file",
       R"(name = "One Line" description = "d" author = "me" version = "1.0" api_version = 10 )"
       R"(all_clients_require_mod = true client_only_mod = false)",
       "One Line"},
      {"long bracket on the next line", "name =\n[[My Mod]]" + kFlag, "My Mod"},
      {"long bracket of level two", "name = [==[\nLevel ]] two]==]" + kFlag, "Level ]] two"},
      {"first line end of a long bracket dropped", "name = [[\r\nText]]" + kFlag, "Text"},
      {"escapes", R"(name = "Say \"hi\" \\ it\'s \65\066c")" + kFlag, R"(Say "hi" \ it's ABc)"},
      {"control characters become spaces", R"(name = "a\nb	c\0d\r\127")" + kFlag, "a b c d  "},
      {"escaped line end", "name = \"two\\\nlines\"" + kFlag, "two lines"},
      {"percent escape not decoded", R"(name = "100%25 fun")" + kFlag, "100%25 fun"},
      {"locale is zhr", R"(name = locale == "zh" and "中文名" or "English name")" + kFlag,
       "English name"},
      {"an if block", R"(name = "English" if locale == "zhr" then name = "中文" end)" + kFlag,
       "中文"},
      {":format", R"lua(name = ("Custom Commands (%s)"):format("x"))lua" + kFlag,
       "Custom Commands (x)"},
      {"string methods on folder_name", R"(name = folder_name:upper():gsub("MOD", "Mod "))" + kFlag,
       "Mod FOLDER"},
      {"locals", R"(local base = "Base" local suffix = " Mod" name = base .. suffix)" + kFlag,
       "Base Mod"},
      {"a loop", R"(for i = 1, 3 do n = (n or "") .. i end name = "Loop " .. n)" + kFlag,
       "Loop 123"},
      {"a helper function",
       R"(local function title(s) return s:sub(1, 1):upper() .. s:sub(2) end name = title("helper"))" +
           kFlag,
       "Helper"},
      {"ChooseTranslationTable with a zhr key",
       R"(name = ChooseTranslationTable({"English", zhr = "中文"}))" + kFlag, "中文"},
      {"ChooseTranslationTable without one",
       R"(name = ChooseTranslationTable({"English", zh = "中文"}))" + kFlag, "English"},
      {"numbers as Lua writes them",
       R"(version = 1.50 name = "X v" .. version .. "-" .. 0x10 .. "-" .. 1e15 .. "-" .. 2.5e-3)" +
           kFlag,
       "X v1.5-16-1e+15-0.0025"},
      {"a number", "name = 42" + kFlag, "42"},
      {"a sum", "name = 0.1 + 0.2" + kFlag, "0.3"},
      {"the last assignment counts", "name = \"First\"\nname = \"Second\"" + kFlag, "Second"},
      {"an error after the name was set", "name = \"Set\"" + kFlag + "Undefined()", "Set"},
      {"a field of a table is no name", "x = {} x.name = \"Field\"" + kFlag, "modfolder"},
      {"a local is no name", "local name = \"Local\"" + kFlag, "modfolder"},
      {"letters in other case are another name", "NAME = \"Upper\"" + kFlag, "modfolder"},
      {"options hold names of their own",
       "configuration_options = {{ name = \"opt\" }} name = \"Real\"" + kFlag, "Real"},
      {"comments and long strings",
       "-- name = \"Old\"\n--[[\nname = \"Older\"\n]]\nd = [[\nname = \"Text\"\n]]\nname = "
       "\"Real\"" +
           kFlag,
       "Real"},
      {"nil", "name = nil" + kFlag, "modfolder"},
      {"empty", "name = \"\"" + kFlag, "modfolder"},
      {"a table", "name = {}" + kFlag, "modfolder"},
      {"true", "name = true" + kFlag, "modfolder"},
      {"no name at all", "all_clients_require_mod = true", "modfolder"},
      {"CR line ends", "name = \"Foo\"\rall_clients_require_mod = true\r", "Foo"},
  };
  for (const Case& c : cases) ExpectRow(c.what, c.content, c.name);
}

// A file Lua cannot load runs not at all; one that fails stops where it fails.
TEST_F(ModReaderTest, FilesThatFail) {
  const Case cases[] = {
      {"an unknown function before the flag", R"(name = GetModName("Fallback Name"))" + kFlag,
       std::nullopt},
      {"an unknown global in the name", R"(name = "A" .. unknown_name)" + kFlag, std::nullopt},
      {"a field of nothing", "name = STRINGS.MODNAME" + kFlag, std::nullopt},
      {"unclosed string", "name = \"Foo" + kFlag, std::nullopt},
      {"escape too large", R"(name = "A\256")" + kFlag, std::nullopt},
      {"a syntax error after the flag", "name = \"M\"" + kFlag + "x = = 1", std::nullopt},
      {"the standard library is not there", "name = \"M\"" + kFlag + "print(1)", "M"},
  };
  for (const Case& c : cases) ExpectRow(c.what, c.content, c.name);
}

TEST_F(ModReaderTest, Flags) {
  const std::string name = "name = \"M\"\n";
  const Case cases[] = {
      {"after a statement on the same line", "name = \"M\" all_clients_require_mod = true", "M"},
      {"no spaces", name + "all_clients_require_mod=true", "M"},
      {"tabs and indentation", name + "\tall_clients_require_mod\t=\ttrue\n", "M"},
      {"trailing comment", name + "all_clients_require_mod = true -- needed\n", "M"},
      {"semicolons", name + "client_only_mod = false; all_clients_require_mod = true;", "M"},
      {"an expression that is true", name + "all_clients_require_mod = not false\n", "M"},
      {"in parentheses", name + "all_clients_require_mod = (true)\n", "M"},
      {"set in a block that runs", name + "if locale then all_clients_require_mod = true end", "M"},
      {"the last assignment counts",
       name + "all_clients_require_mod = false\nall_clients_require_mod = true\n", "M"},
      {"set in a function that is called",
       name + "local function f() all_clients_require_mod = true end f()\n", "M"},
      {"a trailing comma is a syntax error", name + "all_clients_require_mod = true,\n",
       std::nullopt},
      {"in a block that does not run", name + "if x then all_clients_require_mod = true end",
       std::nullopt},
      {"True", name + "all_clients_require_mod = True\n", std::nullopt},
      {"false", name + "all_clients_require_mod = false\n", std::nullopt},
      {"a true value that is not true", name + "all_clients_require_mod = 1\n", std::nullopt},
      {"the string true", name + "all_clients_require_mod = \"true\"\n", std::nullopt},
      {"true and more", name + "all_clients_require_mod = true and false\n", std::nullopt},
      {"inside a table", name + "t = { all_clients_require_mod = true }\n", std::nullopt},
      {"local", name + "local all_clients_require_mod = true\n", std::nullopt},
      {"a function never called", name + "function f() all_clients_require_mod = true end\n",
       std::nullopt},
      {"commented out", name + "-- all_clients_require_mod = true\n", std::nullopt},
      {"set back to false",
       name + "all_clients_require_mod = true\nall_clients_require_mod = false\n", std::nullopt},
      {"inside a long string", name + "description = [==[\nall_clients_require_mod = true\n]==]\n",
       std::nullopt},
      {"part of a longer key", name + "my_all_clients_require_mod = true\n", std::nullopt},
  };
  for (const Case& c : cases) ExpectRow(c.what, c.content, c.name);
}

// The server runs every mod that is not client-only; players need those of all clients.
TEST_F(ModReaderTest, KindsOfMods) {
  struct KindCase {
    std::string content;
    std::optional<ModKind> kind;  // none: no server's mod, never listed
  };
  const KindCase cases[] = {
      {"all_clients_require_mod = true", ModKind::AllClients},
      // The game takes it as client-only; listed so the owner sees why the server skips it.
      {"all_clients_require_mod = true client_only_mod = true", ModKind::ClientOnly},
      {"all_clients_require_mod = false client_only_mod = false", ModKind::ServerOnly},
      {"all_clients_require_mod = false", ModKind::ServerOnly},
      {"client_only_mod = 1", ModKind::ServerOnly},
      {"", ModKind::ServerOnly},
      {"all_clients_require_mod = false client_only_mod = true", std::nullopt},
      {"client_only_mod = true", std::nullopt},
  };
  for (const KindCase& c : cases) {
    const std::optional<ListedMod> row = RowFor("modfolder", "name = \"M\"\n" + c.content);
    ASSERT_EQ(row.has_value(), c.kind.has_value()) << c.content;
    if (row) {
      EXPECT_EQ(row->kind, *c.kind) << c.content;
    }
  }
}

TEST_F(ModReaderTest, VersionAsLuaWritesIt) {
  const std::pair<std::string, Text> cases[] = {
      {"version = \"1.2.3\"", "1.2.3"},
      {"version = 1.50", "1.5"},
      {"version = 2", "2"},
      {"version = {}", ""},
      {"", ""},
  };
  for (const auto& [content, version] : cases) {
    const std::optional<ListedMod> row = RowFor("modfolder", "name = \"M\"" + kFlag + content);
    ASSERT_TRUE(row) << content;
    EXPECT_EQ(row->version, version) << content;
  }
}

TEST_F(ModReaderTest, Encodings) {
  const Case cases[] = {
      {"UTF-8 name shown as code page 936", Utf8(u8"name = \"饥荒助手\"") + kFlag, "饥荒助手"},
      {"UTF-8 folder_name", Utf8(u8"name = folder_name .. \"！\"") + kFlag, "modfolder！"},
      {"byte-order mark", "\xEF\xBB\xBFname = \"Bom\"" + kFlag, "Bom"},
      // Not UTF-8, so code page 936, which Lua reads byte by byte as the game does.
      {"code page 936 file", "name = \"饥荒 助手\"" + kFlag, "饥荒 助手"},
      // 運 is DF 5C: Lua takes the 5C for a backslash, which drops itself before "行" (D0 D0).
      {"code page 936 trail byte taken for a backslash", "name = \"運行\"" + kFlag, "\xDF\xD0\xD0"},
      // \200 is decimal: the byte C8, which "a" cannot follow in UTF-8.
      {"an escape that is no UTF-8 kept", R"(name = "\200abc")" + kFlag,
       "\xC8"
       "abc"},
      {"zero bytes read", "-- \0\nname = \"A\0B\""s + kFlag, "A B"},
      {"UTF-16 file", Utf16LeBytes(u"name = \"U\"\r\nall_clients_require_mod = true\r\n"),
       std::nullopt},
      {"precompiled chunk", "\x1bLuaQ\0name"s + kFlag, std::nullopt},
  };
  for (const Case& c : cases) ExpectRow(c.what, c.content, c.name);
}

}  // namespace
