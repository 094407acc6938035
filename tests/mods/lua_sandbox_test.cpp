// What a job may hand a chunk beyond the names the game gives a mod's file: callbacks, pieces of
// the standard library, a require over the job's modules and limits of its own.
#include "lua/lua_sandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>

// Named, as the test files of a folder are compiled together and others have helpers of these
// names.
namespace lua_sandbox_test {

// Runs small Lua chunks through LuaSandbox and compares what comes back: the returned value as
// LuaData, the error text, or the limit that stopped the run. A test fills a SandboxGlobals with
// libraries, callbacks, modules or limits and gives it to RunChunk, which hands it on to the
// sandbox. Where a chunk should succeed, finished is asserted before returned is compared, so that
// a failure prints Lua's own message. Several tests run more than one chunk in the same sandbox on
// purpose: whatever one chunk leaves behind would show in the result of the next.
std::string AsHeld(std::string_view text) {
  return std::string(text);
}

// Lua takes a chunk name that begins with '=' as it stands, which is why the errors expected below
// begin with "job:1:". The strings come back byte for byte, since AsHeld only copies them.
SandboxRun RunChunk(LuaSandbox& sandbox, const std::string& chunk, const SandboxGlobals& globals) {
  return sandbox.Run(chunk, "=job", globals, DataShape{}, AsHeld);
}

// Only the four libraries are switched on. Callbacks, modules and limits keep their defaults, and
// a test adds its own to the copy it gets.
SandboxGlobals AllLibraries() {
  SandboxGlobals globals;
  globals.libraries = {.base = true, .string = true, .table = true, .math = true};
  return globals;
}

LuaData S(const char* text) {
  return LuaData::String(text);
}

LuaData N(double number) {
  return LuaData::Number(number);
}

LuaData B(bool value) {
  return LuaData::Boolean(value);
}

TEST(LuaSandboxJobTest, CallbacksGetTheirArgumentsAsDataAndGiveBackOneValue) {
  LuaSandbox sandbox;
  SandboxGlobals globals;
  // The Record callback fills this by reference while the chunk runs, so it must outlive the run.
  std::vector<std::vector<LuaData>> calls;
  globals.callbacks = {
      {"IsNotConsole", [](const std::vector<LuaData>&) { return B(true); }},
      {"Record",
       [&](const std::vector<LuaData>& arguments) {
         calls.push_back(arguments);
         // A default LuaData stands for nil, so the chunk sees Record() as nil.
         return LuaData();
       }},
      {"Pair",
       [](const std::vector<LuaData>&) {
         return LuaData::Table({{N(1), S("a")}});
       }},
  };
  const SandboxRun run = RunChunk(sandbox,
                                  "Record('x', 2, {k = true}, function() end)\n"
                                  "return {IsNotConsole(), Record(), Pair()[1]}",
                                  globals);
  ASSERT_TRUE(run.finished) << run.error;
  // The second item is Record()'s nil. A Lua table holds no nil, so key 2 is absent and the third
  // item keeps key 3.
  EXPECT_EQ(run.returned, LuaData::Table({{N(1), B(true)}, {N(3), S("a")}}));
  ASSERT_EQ(calls.size(), 2u);
  // The function passed as fourth argument has no form as data. It arrives as nil but keeps its
  // place, so the callback still counts four arguments.
  const std::vector<LuaData> first = {S("x"), N(2), LuaData::Table({{S("k"), B(true)}}), LuaData()};
  EXPECT_EQ(calls[0], first);
  // A call without arguments gives an empty list, not a list with one nil.
  EXPECT_TRUE(calls[1].empty());
}

TEST(LuaSandboxJobTest, ACallbackThatThrowsStopsTheChunkWithItsName) {
  LuaSandbox sandbox;
  SandboxGlobals globals = AllLibraries();
  // The return type is written out because the body only throws: the lambda's type would otherwise
  // be deduced as void, which does not fit a callback that returns LuaData.
  globals.callbacks = {{"Explode", [](const std::vector<LuaData>&) -> LuaData {
                          throw std::runtime_error("inside");
                        }}};
  // Not even pcall hides it from the job's result: the chunk's own error is what it returns.
  const SandboxRun caught =
      RunChunk(sandbox, "local ok, message = pcall(Explode) return message", globals);
  ASSERT_TRUE(caught.finished) << caught.error;
  // Called through pcall, the message has no position before it; the direct call below gets
  // "job:1: ". The text of the exception, "inside", appears in neither.
  EXPECT_EQ(caught.returned, S("Explode failed"));
  const SandboxRun run = RunChunk(sandbox, "Explode()", globals);
  EXPECT_FALSE(run.finished);
  EXPECT_EQ(run.error, "job:1: Explode failed");
  // A callback's failure is an ordinary error. None here is what tells it apart from a run stopped
  // by a limit.
  EXPECT_EQ(run.limit, SandboxLimit::None);
}

TEST(LuaSandboxJobTest, EachJobSeesOnlyThePiecesItAllows) {
  // Reading a missing global gives nil, not an error, so each comparison yields true or false. A
  // false stays in the table where a nil would vanish, so all seven keys can be compared.
  const std::string chunk =
      "return {string ~= nil, table ~= nil, math ~= nil, pairs ~= nil, _G ~= nil, "
      "setmetatable ~= nil, require ~= nil}";
  struct Case {
    const char* what;
    SandboxLibraries libraries;
    bool modules;
    // In the order of the chunk's list: string, table, math, pairs, _G, setmetatable, require.
    std::vector<bool> seen;
  };
  const std::vector<Case> cases = {
      {"nothing, as a mod's file", {}, false, {false, false, false, false, false, false, false}},
      {"base", {.base = true}, false, {false, false, false, true, true, true, false}},
      {"string", {.string = true}, false, {true, false, false, false, false, false, false}},
      {"table and math",
       {.table = true, .math = true},
       false,
       {false, true, true, false, false, false, false}},
      {"modules", {}, true, {false, false, false, false, false, false, true}},
  };
  LuaSandbox sandbox;
  for (const Case& c : cases) {
    SandboxGlobals globals;
    globals.libraries = c.libraries;
    // Giving a module lookup is what makes require appear. It may find nothing, as the chunk only
    // asks whether the name exists.
    if (c.modules) globals.modules = [](const std::string&) { return std::nullopt; };
    const SandboxRun run = RunChunk(sandbox, chunk, globals);
    ASSERT_TRUE(run.finished) << c.what << ": " << run.error;
    std::vector<LuaField> fields;
    // Lua lists start at 1, so seen[0] is compared with key 1 and seen[6] with key 7.
    for (size_t i = 0; i < c.seen.size(); ++i) fields.push_back({N(i + 1.0), B(c.seen[i])});
    EXPECT_EQ(run.returned, LuaData::Table(fields)) << c.what;
  }
}

TEST(LuaSandboxJobTest, NothingReachesPastTheEnvironment) {
  LuaSandbox sandbox;
  // The names are looked up in _G and those found are joined into one string, so a failure prints
  // exactly the names that got through. string.dump is tested apart because it is a field of a
  // library the chunk does have. require is in the list too, since no module lookup is given here.
  const SandboxRun run =
      RunChunk(sandbox,
               "local names = {'io', 'os', 'debug', 'coroutine', 'load', "
               "'loadstring', 'loadfile', 'dofile', 'getfenv', 'setfenv', "
               "'require', 'print', 'collectgarbage', 'module', 'newproxy', 'xpcall', "
               "'package', 'gcinfo'}\n"
               "local found = {}\n"
               "for _, name in ipairs(names) do\n"
               "  if _G[name] ~= nil then found[#found + 1] = name end\n"
               "end\n"
               "if string.dump ~= nil then found[#found + 1] = 'string.dump' end\n"
               "return table.concat(found, ' ')",
               AllLibraries());
  ASSERT_TRUE(run.finished) << run.error;
  EXPECT_EQ(run.returned, S(""));
}

TEST(LuaSandboxJobTest, AChunkChangesOnlyItsOwnCopyOfTheLibraries) {
  LuaSandbox sandbox;
  // The game's scripts add string methods and use them at once.
  const SandboxRun own = RunChunk(sandbox,
                                  "function string.shout(s) return s:upper() .. '!' end\n"
                                  "table.insert = nil\n"
                                  "getmetatable('').__index.lower = nil\n"
                                  "math.floor = nil\n"
                                  "return ('hi'):shout()",
                                  AllLibraries());
  ASSERT_TRUE(own.finished) << own.error;
  // shout is called as a method right after it is defined, so the strings of this run must find
  // their methods in the chunk's own string table, not in a shared one.
  EXPECT_EQ(own.returned, S("HI!"));

  // One check for each change made above: lower is back, shout is gone, table.insert exists, and
  // math.floor(2.5) gives 2.
  const std::string later =
      "return {('A'):lower(), ('a').shout == nil, table.insert ~= nil, math.floor(2.5)}";
  const SandboxRun next = RunChunk(sandbox, later, AllLibraries());
  ASSERT_TRUE(next.finished) << next.error;
  EXPECT_EQ(next.returned,
            LuaData::Table({{N(1), S("a")}, {N(2), B(true)}, {N(3), B(true)}, {N(4), N(2)}}));
  // A mod's file afterwards has the string methods of the state's own.
  const SandboxRun modFile =
      RunChunk(sandbox, "return {('A'):lower(), ('a').shout == nil}", SandboxGlobals{});
  ASSERT_TRUE(modFile.finished) << modFile.error;
  EXPECT_EQ(modFile.returned, LuaData::Table({{N(1), S("a")}, {N(2), B(true)}}));
}

TEST(LuaSandboxJobTest, RequireRunsEachModuleOnceInTheChunksEnvironment) {
  // map/levels counts its own runs in the global loads, which the chunk reads back. That works
  // only while modules and chunk share one environment. constants returns nothing and stores its
  // argument, and the last four exist to fail.
  const std::map<std::string, std::string> modules = {
      {"map/levels", "loads = (loads or 0) + 1\nreturn {count = 1}"},
      {"map/customize",
       "local levels = require('map/levels')\nlevels_again = require 'map/levels'\n"
       "return {n = levels.count + 1}"},
      {"constants", "GLOBAL_FROM_MODULE = ..."},
      {"loop_a", "require('loop_b')"},
      {"loop_b", "require('loop_a')"},
      {"broken", "return {"},
      {"precompiled", "\x1bLua"},
  };
  std::vector<std::string> asked;
  SandboxGlobals globals = AllLibraries();
  globals.modules = [&](const std::string& name) -> std::optional<std::string> {
    // Notes each lookup, so a module served from what is already loaded leaves no second entry.
    asked.push_back(name);
    const auto found = modules.find(name);
    if (found == modules.end()) return std::nullopt;
    return found->second;
  };
  LuaSandbox sandbox;
  const SandboxRun run = RunChunk(sandbox,
                                  "local customize = require('map/customize')\n"
                                  "local constants = require('constants')\n"
                                  "return {customize.n, constants, GLOBAL_FROM_MODULE, loads, "
                                  "levels_again == require('map/levels')}",
                                  globals);
  ASSERT_TRUE(run.finished) << run.error;
  // Item by item: n is levels.count + 1 = 2; constants returned nothing, so require gives true;
  // its "..." was the module's name; loads is 1 although map/levels is required three times; and
  // the repeated require gives the very same table.
  EXPECT_EQ(
      run.returned,
      LuaData::Table(
          {{N(1), N(2)}, {N(2), B(true)}, {N(3), S("constants")}, {N(4), N(1)}, {N(5), B(true)}}));
  const std::vector<std::string> once = {"map/customize", "map/levels", "constants"};
  // map/levels comes second because map/customize asks for it while it is itself being loaded.
  // This is compared before the failing chunks below, whose lookups are added to the same list.
  EXPECT_EQ(asked, once);

  const std::vector<std::pair<std::string, std::string>> failures = {
      {"require('nothing')", "job:1: module 'nothing' not found"},
      {"require('loop_a')", "loop_b:1: loop or previous error loading module 'loop_a'"},
      {"require('broken')", "broken:1: unexpected symbol near '<eof>'"},
      {"require('precompiled')",
       "job:1: module 'precompiled' is precompiled Lua, which is not read"},
      {"require(nil)", "job:1: bad argument #1 to 'require' (string expected, got nil)"},
  };
  for (const auto& [chunk, error] : failures) {
    const SandboxRun failed = RunChunk(sandbox, chunk, globals);
    EXPECT_FALSE(failed.finished) << chunk;
    EXPECT_EQ(failed.error, error) << chunk;
  }
}

TEST(LuaSandboxJobTest, LimitsHoldEvenForAChunkThatCatchesErrors) {
  struct Case {
    const char* what;
    std::string chunk;
    SandboxLimits limits;
    SandboxLimit expected;
  };
  // The values are steps, bytes and time. Twenty seconds is meant to be far more than a million
  // steps need, so the clock does not decide these cases; 32 << 20 is 33,554,432 bytes.
  const SandboxLimits fewSteps{1'000'000, std::size_t{32} << 20, std::chrono::seconds(20)};
  // A trillion steps cannot be reached in 100 milliseconds, so here the clock decides.
  const SandboxLimits shortTime{1'000'000'000'000, std::size_t{32} << 20,
                                std::chrono::milliseconds(100)};
  // The first memory case keeps strings of 65,536 bytes, then 65,535 and so on, so about 512 of
  // them fill 32 MiB long before a million steps. In the second, pcall catches the memory error
  // and the loop goes on, so the step limit is what ends the run and what is reported.
  const std::vector<Case> cases = {
      {"an endless loop", "while true do end", fewSteps, SandboxLimit::Steps},
      {"an endless loop inside pcall, again and again",
       "while true do pcall(function() while true do end end) end", fewSteps, SandboxLimit::Steps},
      {"an endless loop against the clock", "while true do end", shortTime, SandboxLimit::Time},
      // Strings of lengths all different: Lua 5.1 compares strings of one length and one hash
      // byte by byte, and its hash of a long string samples only some of its bytes.
      {"a memory bomb",
       "local s = string.rep('x', 65536) local t = {} while true do t[#t + 1] = s:sub(#t + 1) end",
       fewSteps, SandboxLimit::Memory},
      {"a memory bomb inside pcall, again and again",
       "local keep = {} while true do pcall(function() while true do "
       "keep[#keep + 1] = {} end end) end",
       fewSteps, SandboxLimit::Steps},
  };
  LuaSandbox sandbox;
  for (const Case& c : cases) {
    SandboxGlobals globals = AllLibraries();
    globals.limits = c.limits;
    const SandboxRun run = RunChunk(sandbox, c.chunk, globals);
    EXPECT_FALSE(run.finished) << c.what;
    EXPECT_EQ(run.limit, c.expected) << c.what << ": " << run.error;
    // The sandbox serves the next chunk as before.
    const SandboxRun after = RunChunk(sandbox, "return ('ok'):upper()", SandboxGlobals{});
    ASSERT_TRUE(after.finished) << c.what << ": " << after.error;
    EXPECT_EQ(after.returned, S("OK")) << c.what;
  }
}

TEST(LuaSandboxJobTest, AJobsLimitsReplaceTheSandboxsForItsChunkAlone) {
  // About 6 million steps and 40 MB: past the sandbox's default limits of steps and of memory.
  const std::string chunk =
      "local s = string.rep('x', 100000) local t = {} for i = 1, 400 do t[i] = s:sub(i) end\n"
      "local n = 0 for i = 1, 3000000 do n = n + 1 end\nreturn n";
  // Memory runs out first: strings of about 100,000 bytes pass 33,554,432 bytes after some 335 of
  // the 400, before the counting loop begins. That is why Memory is expected and not Steps.
  LuaSandbox sandbox(SandboxLimits{5'000'000, std::size_t{32} << 20, std::chrono::seconds(20)});
  SandboxGlobals globals = AllLibraries();
  const SandboxRun limited = RunChunk(sandbox, chunk, globals);
  EXPECT_FALSE(limited.finished);
  EXPECT_EQ(limited.limit, SandboxLimit::Memory) << limited.error;

  // Both needs now fit: about 40 MB in 96 MiB, and about 6 million steps in 50 million.
  globals.limits = SandboxLimits{50'000'000, std::size_t{96} << 20, std::chrono::seconds(20)};
  const SandboxRun generous = RunChunk(sandbox, chunk, globals);
  ASSERT_TRUE(generous.finished) << generous.error;
  EXPECT_EQ(generous.returned, N(3000000));

  // The next chunk without limits of its own has the sandbox's again.
  const SandboxRun again =
      RunChunk(sandbox, "local n = 0 while true do n = n + 1 end", SandboxGlobals{});
  // Counting in a local number takes no new memory, so steps run out before memory does.
  EXPECT_EQ(again.limit, SandboxLimit::Steps) << again.error;
}

}  // namespace lua_sandbox_test
