// An owner's `return { ... }` edited toward new data: only what changes is rewritten, every
// comment and the layout of the rest stay, and what cannot be edited so is refused.
#include "lua/lua_table_edit.h"

#include <gtest/gtest.h>

#include "lua/lua_sandbox.h"
#include "tests/support/test_support.h"

// Named, as the test files of a folder are compiled together.
namespace lua_table_edit_test {

// The table the text returns, read by Lua itself; nil when it returns none.
LuaData Returned(LuaSandbox& sandbox, const std::string& text) {
  const SandboxRun run = sandbox.Run(text, "=case", SandboxGlobals{}, DataShape{},
                                     [](std::string_view bytes) { return std::string(bytes); });
  // EXPECT and not ASSERT, as ASSERT needs a function that returns void. After a failed run the
  // caller goes on with whatever returned holds.
  EXPECT_TRUE(run.finished) << text << ": " << run.error;
  return run.returned;
}

// Both conversions leave the text as it is, so the cases can compare plain strings byte for byte,
// the UTF-8 ones included.
const LuaSourceForm kAsWritten = {[](std::string_view text) { return std::string(text); },
                                  [](const std::string& text) { return text; }};

struct EditCase {
  const char* what;
  std::string source;
  std::string target;    // Lua that returns the data wanted
  std::string expected;  // the edited source
  // Keys of new entries in the order they should appear. The one case that fills it asks for m
  // before a, and gets that order although its target writes a first.
  std::vector<LuaData> order = {};
};

TEST(LuaTableEditTest, OnlyWhatChangesIsRewritten) {
  // Values are compared as data, not as spelling: 'x' in a target leaves "x" in the source
  // untouched, while a newly written string gets double quotes. Layout is taken from the
  // neighbours, down to tabs, semicolons, CR LF and missing spaces. An item added to a list is
  // written with its key, as [3] = "c". A function or a call may stay in the table as long as its
  // entry does not change; the function is absent from the data on both sides.
  const EditCase cases[] = {
      {"a value replaced, comments kept", "-- mine\nreturn {\n  a = 1, -- one\n  b = \"x\",\n}\n",
       "return { a = 2, b = 'x' }", "-- mine\nreturn {\n  a = 2, -- one\n  b = \"x\",\n}\n"},
      {"an entry alone on its line goes with its line",
       "return {\n  -- first\n  a = 1,\n  b = 2,\n"
       "  -- last\n}",
       "return { b = 2 }", "return {\n  -- first\n  b = 2,\n  -- last\n}"},
      {"the comment after a removed entry stays", "return {\n  a = 1, -- about a\n  b = 2,\n}",
       "return { b = 2 }", "return {\n  -- about a\n  b = 2,\n}"},
      {"a new entry on a line of its own, indented as its neighbours", "return {\n\ta = 1,\n}",
       "return { a = 1, b = true }", "return {\n\ta = 1,\n\tb = true,\n}"},
      {"semicolons and no separator after the last entry", "return {\n  a = 1;\n  b = 2\n}",
       "return { a = 1, b = 2, c = 'z' }", "return {\n  a = 1;\n  b = 2;\n  c = \"z\"\n}"},
      {"the last entry of a one-line table replaced by another",
       "return { custom = 3, autumn = \"long\" }", "return { custom = 3, spiders = 'default' }",
       "return { custom = 3, spiders = \"default\" }"},
      {"no spaces stay no spaces", "return {a=1,b=2}", "return { a = 1, b = 3, c = 4 }",
       "return {a=1,b=3,c=4}"},
      {"nested tables edited within, workshop- keys in brackets, odd spacing",
       "return {\n  [\"workshop-1\"]   =   { enabled=false,  configuration_options = "
       "{ lang = \"en\" --[[ was zh ]] } },\n  [ 'workshop-2' ] = { enabled = true },\n}\n",
       "return { ['workshop-1'] = { enabled = true, configuration_options = "
       "{ lang = 'en', range = 30 } } }",
       "return {\n  [\"workshop-1\"]   =   { enabled=true,  configuration_options = "
       "{ lang = \"en\", range = 30 --[[ was zh ]] } },\n}\n"},
      {"Chinese comments and strings in UTF-8",
       Utf8(u8"-- 我的设置\nreturn {\n  name = \"服务器\", -- 名字\n  n = 1,\n}\n"),
       Utf8(u8"return { name = '服务器', n = 2 }"),
       Utf8(u8"-- 我的设置\nreturn {\n  name = \"服务器\", -- 名字\n  n = 2,\n}\n")},
      {"an item added to a list", "return { items = { 'a', 'b' }, x = 1 }",
       "return { items = { 'a', 'b', 'c' }, x = 1 }",
       "return { items = { 'a', 'b', [3] = \"c\" }, x = 1 }"},
      {"braces inside long strings and long comments",
       "return {\n  s = [[a}b]], --[==[ } ]==]\n  t = 1,\n}", "return { s = 'a}b', t = 5 }",
       "return {\n  s = [[a}b]], --[==[ } ]==]\n  t = 5,\n}"},
      {"new entries in the order asked for",
       "return {\n  z = 1,\n}",
       "return { z = 1, a = 1, m = 2 }",
       "return {\n  z = 1,\n  m = 2,\n  a = 1,\n}",
       {LuaData::String("m"), LuaData::String("a")}},
      {"CR LF line ends", "return {\r\n  a = 1,\r\n}\r\n", "return { a = 1, b = 2 }",
       "return {\r\n  a = 1,\r\n  b = 2,\r\n}\r\n"},
      {"a table becomes a value and a value a table", "return { a = { 1 }, b = 2 }",
       "return { a = false, b = { x = 1 } }", "return { a = false, b = {x=1} }"},
      {"what is no data and does not change stays",
       "return { f = function(a, b) return a, b end, s = ('x'):rep(2), x = 1 }",
       "return { s = 'xx', x = 2 }",
       "return { f = function(a, b) return a, b end, s = ('x'):rep(2), x = 2 }"},
      {"an empty table", "return {}", "return { a = 1 }", "return {a = 1}"},
      {"an empty table with a blank", "return { }", "return { a = 1 }", "return { a = 1 }"},
      {"a semicolon and a comment after the table", "return { a = 1 };\n-- end\n",
       "return { a = 2 }", "return { a = 2 };\n-- end\n"},
      {"nothing changes", "--[[ all\nmine ]] return { a = { b = { c = -1 } } } -- ok",
       "return { a = { b = { c = -1 } } }",
       "--[[ all\nmine ]] return { a = { b = { c = -1 } } } -- ok"},
      {"every entry of a multi-line table goes", "return {\n  a = 1,\n  b = 2,\n}", "return {}",
       "return {\n}"},
  };
  LuaSandbox sandbox;
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The target is run as Lua too, so the edit sees only its data and nothing of how it was
    // written.
    const LuaData target = Returned(sandbox, c.target);
    // The source goes in twice, as text to be edited and as the data it now gives. The two must
    // belong together, for their difference from the target decides what is rewritten.
    const std::optional<std::string> edited =
        EditReturnedTable(c.source, Returned(sandbox, c.source), target, c.order, kAsWritten);
    // ASSERT, because the next lines dereference the result.
    ASSERT_TRUE(edited.has_value());
    EXPECT_EQ(*edited, c.expected);
    // Runs the edited text again: matching the expected layout is not enough, it must also give
    // the wanted data.
    EXPECT_EQ(Returned(sandbox, *edited), target);
  }
}

struct RefusedCase {
  const char* what;
  std::string source;
  std::string target;
};

TEST(LuaTableEditTest, WhatCannotBeEditedInPlaceIsRefused) {
  // Each source is valid Lua that returns a table, so only the way it is written stands against
  // the edit. The computed key [1 + 1] is refused although only b changes. With a given twice, the
  // data has one a where the text has two. In the last case \119 is the decimal escape for w, so
  // the key's spelling differs from the key Lua sees. The call is refused here because its own
  // value changes; in the test above an unchanged call stays.
  const RefusedCase cases[] = {
      {"the table returned through a variable", "local t = { a = 1 } return t", "return { a = 2 }"},
      {"in parentheses", "return ({ a = 1 })", "return { a = 2 }"},
      {"a changed value that was a call", "return { a = ('x'):rep(2) }", "return { a = 'y' }"},
      {"a computed key", "return { [1 + 1] = 'a', b = 1 }", "return { [2] = 'a', b = 2 }"},
      {"a key given twice", "return { a = 1, a = 2 }", "return { a = 3 }"},
      {"an item taken out of a list", "return { 'a', 'b' }", "return { 'a' }"},
      {"a key with an escape", "return { ['\\119orkshop-1'] = 1 }", "return { x = 1 }"},
  };
  LuaSandbox sandbox;
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A refusal is nullopt as a whole, never a partly edited text.
    EXPECT_EQ(EditReturnedTable(c.source, Returned(sandbox, c.source), Returned(sandbox, c.target),
                                {}, kAsWritten),
              std::nullopt);
  }
}

}  // namespace lua_table_edit_test
