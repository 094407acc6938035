#include "mods/mod_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

// The names Lua gives these files (checked by running them with locale = "zhr" and
// folder_name = "modfolder"), where the constant evaluator can work them out.
TEST_F(ModReaderTest, NamesAsLuaReadsThem) {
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
      {"quotes of every kind", "name = \"a\" .. 'b' .. [[c]]" + kFlag, "abc"},
      {"percent sign kept", R"(name = "100% Faster")" + kFlag, "100% Faster"},
      {"percent escape not decoded", R"(name = "100%25 fun")" + kFlag, "100%25 fun"},
      {"locale is zhr", R"(name = locale == "zh" and "中文名" or "English name")" + kFlag,
       "English name"},
      {"zhr chosen",
       R"(name = (locale == "zh" or locale == "zhr") and "中文名" or "English name")" + kFlag,
       "中文名"},
      {"not equal", R"(name = locale ~= "zhr" and "X" or "Y")" + kFlag, "Y"},
      {"an earlier global", "version = \"1.2\"\nname = \"X \" .. version" + kFlag, "X 1.2"},
      {"numbers as Lua writes them",
       R"(version = 1.50 name = "X v" .. version .. "-" .. 0x10 .. "-" .. 1e15 .. "-" .. 2.5e-3)" +
           kFlag,
       "X v1.5-16-1e+15-0.0025"},
      {"globals and folder_name", R"(a = "A"; b = a .. "B"; name = b .. folder_name)" + kFlag,
       "ABmodfolder"},
      {"precedence of .. over ==", R"(name = "a" .. "b" == "ab" and "yes" or "no")" + kFlag, "yes"},
      {"parentheses", R"(name = ("a" .. "b") .. ("c" .. ("d")))" + kFlag, "abcd"},
      {"not", R"(name = not nil and "Yes")" + kFlag, "Yes"},
      {"a side Lua never looks at", R"(name = "A" or GetName())" + kFlag, "A"},
      {"a number", "name = 42" + kFlag, "42"},
      {"single quotes, no spaces", "name='Foo'" + kFlag, "Foo"},
      {"CR line ends", "name = \"Foo\"\rall_clients_require_mod = true\r", "Foo"},
  };
  for (const Case& c : cases) ExpectRow(c.what, c.content, c.name);
}

// Where the value cannot be worked out: the first string literal of the statement that is not
// compared with, else the folder's name.
TEST_F(ModReaderTest, NamesThatFallBack) {
  const Case cases[] = {
      {"a method call", R"lua(name = ("Custom Commands (%s)"):format("x"))lua" + kFlag,
       "Custom Commands (%s)"},
      {"a call", R"(name = GetModName("Fallback Name"))" + kFlag, "Fallback Name"},
      {"a compared string is passed over", R"(name = Pick(locale == "zh", "En"))" + kFlag, "En"},
      {"an unknown global", R"(name = "A" .. unknown_name)" + kFlag, "A"},
      {"a table in a call", R"(name = ChooseTranslation({zh = "中", en = "En"}))" + kFlag, "中"},
      {"nothing computable and no string", "name = STRINGS.MODNAME" + kFlag, "modfolder"},
      {"nil", "name = nil" + kFlag, "modfolder"},
      {"empty", "name = \"\"" + kFlag, "modfolder"},
      {"unclosed string", "name = \"Foo" + kFlag, "modfolder"},
      {"escape too large", R"(name = "A\256")" + kFlag, "modfolder"},
      {"no name at all", "all_clients_require_mod = true", "modfolder"},
  };
  for (const Case& c : cases) ExpectRow(c.what, c.content, c.name);
}

// Which statement decides: an assignment to the global name outside brackets, tables and
// function bodies; the first one.
TEST_F(ModReaderTest, TheStatementThatNames) {
  const Case cases[] = {
      {"a field", "x.name = \"Field\"\nname = \"Real\"" + kFlag, "Real"},
      {"a method's name", "x:name(\"Method\")\nname = \"Real\"" + kFlag, "Real"},
      {"options, indented or not",
       "configuration_options = {\n{\nname = \"opt\",\n},\n}\nname = \"Real\"" + kFlag, "Real"},
      {"options on the name's line",
       R"(configuration_options = {{ name = "opt" }} name = "Real")" + kFlag, "Real"},
      {"a local", "local name = \"Local\"" + kFlag, "modfolder"},
      {"a function body", "function f() if x then name = \"In\" end end\nname = \"Real\"" + kFlag,
       "Real"},
      {"letters in other case are another name", "NAME = \"Upper\"" + kFlag, "modfolder"},
      {"a longer name", "modname = \"x\"\nname = \"Real\"" + kFlag, "Real"},
      {"first one decides", "name = \"First\"\nname = \"Second\"" + kFlag, "First"},
      {"comments", "-- name = \"Old\"\n--[[\nname = \"Older\"\n]]\nname = \"Real\"" + kFlag,
       "Real"},
      {"inside a long string", "description = [[\nname = \"Text\"\n]]\nname = \"Real\"" + kFlag,
       "Real"},
      {"a comparison is no assignment", "x = name == \"No\"\nname = \"Real\"" + kFlag, "Real"},
  };
  for (const Case& c : cases) ExpectRow(c.what, c.content, c.name);
}

TEST_F(ModReaderTest, Flags) {
  const std::string name = "name = \"M\"\n";
  const Case cases[] = {
      {"after a statement on the same line", "name = \"M\" all_clients_require_mod = true", "M"},
      {"no spaces", name + "all_clients_require_mod=true", "M"},
      {"tabs and indentation", name + "\tall_clients_require_mod\t=\ttrue\n", "M"},
      {"trailing comma", name + "all_clients_require_mod = true,\n", "M"},
      {"trailing comment", name + "all_clients_require_mod = true -- needed\n", "M"},
      {"semicolons", name + "client_only_mod = false; all_clients_require_mod = true;", "M"},
      {"in a block of the top", name + "if x then all_clients_require_mod = true end", "M"},
      {"True", name + "all_clients_require_mod = True\n", std::nullopt},
      {"false", name + "all_clients_require_mod = false\n", std::nullopt},
      {"nil", name + "all_clients_require_mod = nil\n", std::nullopt},
      {"an expression", name + "all_clients_require_mod = not false\n", std::nullopt},
      {"true and more", name + "all_clients_require_mod = true and false\n", std::nullopt},
      {"in parentheses", name + "all_clients_require_mod = (true)\n", std::nullopt},
      {"a longer word", name + "all_clients_require_mod = true_value\n", std::nullopt},
      {"a comparison", name + "all_clients_require_mod == true\n", std::nullopt},
      {"inside a table", name + "t = { all_clients_require_mod = true }\n", std::nullopt},
      {"local", name + "local all_clients_require_mod = true\n", std::nullopt},
      {"a field", name + "mod.all_clients_require_mod = true\n", std::nullopt},
      {"a function body", name + "function f() all_clients_require_mod = true end\n", std::nullopt},
      {"commented out", name + "-- all_clients_require_mod = true\n", std::nullopt},
      {"commented, then real",
       name + "--all_clients_require_mod = false\nall_clients_require_mod = true\n", "M"},
      {"first one decides",
       name + "all_clients_require_mod = false\nall_clients_require_mod = true\n", std::nullopt},
      {"inside a string", name + "description = \"x; all_clients_require_mod = true\"\n",
       std::nullopt},
      {"inside a long string", name + "description = [==[\nall_clients_require_mod = true\n]==]\n",
       std::nullopt},
      {"part of a longer key", name + "my_all_clients_require_mod = true\n", std::nullopt},
  };
  for (const Case& c : cases) ExpectRow(c.what, c.content, c.name);
}

TEST_F(ModReaderTest, Encodings) {
  const Case cases[] = {
      {"UTF-8 name shown as code page 936", Utf8(u8"name = \"饥荒助手\"") + kFlag, "饥荒助手"},
      {"byte-order mark", "\xEF\xBB\xBFname = \"Bom\"" + kFlag, "Bom"},
      // Not UTF-8, so code page 936: 運 ends in 0x5C, which is no escape, and \表 is 表.
      {"code page 936 file", "name = \"運行 饥荒\\表\"" + kFlag, "運行 饥荒表"},
      {"code page 936 long bracket", "name = [[癩]]" + kFlag, "癩"},
      // \200 is decimal: the byte C8, which "a" cannot follow in UTF-8.
      {"an escape that is no UTF-8 kept", R"(name = "\200abc")" + kFlag,
       "\xC8"
       "abc"},
      {"zero bytes read", "-- \0\nname = \"A\0B\""s + kFlag, "A B"},
      {"UTF-16 file", Utf16LeBytes(u"name = \"U\"\r\nall_clients_require_mod = true\r\n"),
       std::nullopt},
  };
  for (const Case& c : cases) ExpectRow(c.what, c.content, c.name);
}

}  // namespace
