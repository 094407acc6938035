#include "lua/lua_sandbox.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kHookEvery = 1000;  // instructions between two looks at the limits
// How far results are followed: tables inside tables, and table entries in all. A file can make
// a table that holds itself, or one table many times over; both stop here, the entries past the
// limit left out.
constexpr int kDepthLimit = 32;
constexpr long kEntryLimit = 200000;
constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kCollectAbove = std::size_t{4} << 20;

}  // namespace

struct LuaSandbox::State {
  SandboxLimits limits;
  lua_State* lua = nullptr;
  std::size_t used = 0;
  std::size_t ceiling = kUnlimited;
  bool refusedMemory = false;  // an allocation failed at the ceiling during this chunk
  long long steps = 0;
  Clock::time_point deadline;
  SandboxLimits running;                      // the limits of the chunk that runs
  SandboxLimit stopped = SandboxLimit::None;  // the step or time limit the chunk ran past
  // What the chunk's callbacks and require work with. Kept here and not on the stack of a C
  // function, since a Lua error leaves such a function without running its destructors.
  const SandboxGlobals* globals = nullptr;
  std::vector<LuaData> arguments;
  LuaData result;
  std::string moduleText;

  static State* Of(lua_State* lua) {
    void* state = nullptr;
    lua_getallocf(lua, &state);
    return static_cast<State*>(state);
  }

  // Lua's allocator with a ceiling: past it an allocation fails, which Lua raises as its memory
  // error, so a file that grows a table or a string without end stops there.
  static void* Allocate(void* state, void* block, std::size_t oldSize, std::size_t newSize) {
    State* s = static_cast<State*>(state);
    if (newSize == 0) {
      std::free(block);
      s->used -= oldSize;
      return nullptr;
    }
    if (newSize > oldSize && s->used - oldSize + newSize > s->ceiling) {
      s->refusedMemory = true;
      return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    if (grown != nullptr) s->used = s->used - oldSize + newSize;
    return grown;
  }

  // Once past a limit, every instruction raises the error again, so a chunk that catches it with
  // pcall is stopped at its next instruction outside the pcall.
  static void CountHook(lua_State* lua, lua_Debug*) {
    State* s = Of(lua);
    if (s->stopped == SandboxLimit::None) {
      s->steps += kHookEvery;
      if (s->steps > s->running.steps) {
        s->stopped = SandboxLimit::Steps;
      } else if (Clock::now() > s->deadline) {
        s->stopped = SandboxLimit::Time;
      } else {
        return;
      }
      lua_sethook(lua, CountHook, LUA_MASKCOUNT, 1);
    }
    luaL_error(lua, s->stopped == SandboxLimit::Steps ? "the file ran past its step limit"
                                                      : "the file ran past its time limit");
  }

  // A callback of the job; its upvalue is its index in the job's list.
  static int Callback(lua_State* lua);
  // require(name) over the job's modules; upvalues: the table of loaded modules, the environment.
  static int Require(lua_State* lua);
  // Calls the callback with the arguments on the stack; false when it threw. The arguments are
  // read with the ceiling lifted, so no Lua error can arise inside this C++ code.
  bool Call(lua_State* lua, std::size_t index);
  // Finds the module's text through the job's require; false when there is none.
  bool FindModule(const char* name) {
    try {
      std::optional<std::string> text = globals->modules(name);
      if (!text) return false;
      moduleText = std::move(*text);
      return true;
    } catch (...) {
      return false;
    }
  }
};

namespace {

// Values as data. Runs with the memory ceiling lifted and touches nothing that could run the
// file's code (raw reads only), so no Lua error can arise in it.
class DataReader {
 public:
  DataReader(lua_State* lua, const StringForm& stringForm) : lua_(lua), stringForm_(stringForm) {}

  // The value at the stack index as the shape asks (none: whole); false when it is no data (a
  // function, say) or past the limits.
  bool Read(int index, int depth, LuaData& data, const DataShape* shape = nullptr) {
    switch (lua_type(lua_, index)) {
      case LUA_TBOOLEAN:
        data = LuaData::Boolean(lua_toboolean(lua_, index) != 0);
        return true;
      case LUA_TNUMBER:
        data = LuaData::Number(lua_tonumber(lua_, index));
        return true;
      case LUA_TSTRING: {
        std::size_t length = 0;
        const char* bytes = lua_tolstring(lua_, index, &length);
        data = LuaData::String(stringForm_(std::string_view(bytes, length)));
        return true;
      }
      case LUA_TTABLE:
        return shape != nullptr ? ReadShaped(index, depth, data, *shape)
                                : ReadTable(index, depth, data);
      default:
        return false;
    }
  }

 private:
  bool ReadTable(int index, int depth, LuaData& data) {
    if (!Open(index, depth)) return false;
    if (index < 0) index = lua_gettop(lua_) + index + 1;
    std::vector<LuaField> fields;
    lua_pushnil(lua_);
    while (lua_next(lua_, index) != 0) {
      if (++entries_ > kEntryLimit) {
        lua_pop(lua_, 2);
        break;
      }
      LuaData key;
      LuaData value;
      // The key stays as it is for lua_next: numbers are never turned into strings in place.
      if (Read(-2, depth + 1, key) && Read(-1, depth + 1, value)) {
        fields.push_back({std::move(key), std::move(value)});
      }
      lua_pop(lua_, 1);
    }
    open_.pop_back();
    data = LuaData::Table(std::move(fields));
    return true;
  }

  bool ReadShaped(int index, int depth, LuaData& data, const DataShape& shape) {
    if (!Open(index, depth)) return false;
    if (index < 0) index = lua_gettop(lua_) + index + 1;
    std::vector<LuaField> fields;
    fields.reserve((shape.withItems ? lua_objlen(lua_, index) : 0) + shape.fields.size());
    // Items first, then the names: the order of table keys, so nothing is sorted.
    for (int item = 1; shape.withItems && ++entries_ <= kEntryLimit; ++item) {
      lua_rawgeti(lua_, index, item);
      LuaData value;
      const bool read = !lua_isnil(lua_, -1) && Read(-1, depth + 1, value, shape.items);
      lua_pop(lua_, 1);
      if (!read) break;
      fields.push_back({LuaData::Number(item), std::move(value)});
    }
    for (const auto& [name, fieldShape] : shape.fields) {
      lua_pushlstring(lua_, name.data(), name.size());
      lua_rawget(lua_, index);
      LuaData value;
      if (Read(-1, depth + 1, value, fieldShape)) {
        fields.push_back({LuaData::String(name), std::move(value)});
      }
      lua_pop(lua_, 1);
    }
    open_.pop_back();
    data = LuaData::Table(std::move(fields));
    return true;
  }

  // Enters the table at the index; false when it is one being read already, or too deep.
  bool Open(int index, int depth) {
    const void* table = lua_topointer(lua_, index);
    if (depth >= kDepthLimit || !lua_checkstack(lua_, 4) ||
        std::find(open_.begin(), open_.end(), table) != open_.end()) {
      return false;
    }
    open_.push_back(table);
    return true;
  }

  lua_State* lua_;
  const StringForm& stringForm_;
  std::vector<const void*> open_;  // the tables being read, to stop at one inside itself
  long entries_ = 0;               // of all tables read, named fields of a shape not counted
};

// Pushes the data as a Lua value. Only trivially destructible C++ values live on this stack, as a
// memory error can leave it at any push.
void PushData(lua_State* lua, const LuaData& data, int depth) {
  switch (data.kind) {
    case LuaData::Kind::Nil:
      lua_pushnil(lua);
      return;
    case LuaData::Kind::Boolean:
      lua_pushboolean(lua, data.boolean ? 1 : 0);
      return;
    case LuaData::Kind::Number:
      lua_pushnumber(lua, data.number);
      return;
    case LuaData::Kind::String:
      lua_pushlstring(lua, data.string.data(), data.string.size());
      return;
    case LuaData::Kind::Table:
      break;
  }
  if (depth >= kDepthLimit || !lua_checkstack(lua, 3)) {
    lua_pushnil(lua);
    return;
  }
  lua_createtable(lua, 0, static_cast<int>(data.fields.size()));
  for (const LuaField& field : data.fields) {
    PushData(lua, field.key, depth + 1);
    PushData(lua, field.value, depth + 1);
    if (lua_isnil(lua, -2)) {
      lua_pop(lua, 2);
    } else {
      lua_rawset(lua, -3);
    }
  }
}

// The marker of a module being loaded, in the table of loaded modules.
char loadingMarker;

// The names of the base library a job may be given.
constexpr const char* kBaseNames[] = {"assert",   "error",    "ipairs",       "next",
                                      "pairs",    "pcall",    "rawequal",     "rawget",
                                      "rawset",   "select",   "getmetatable", "setmetatable",
                                      "tonumber", "tostring", "type",         "unpack"};

// A fresh copy of the named library table of the state's own globals, less the names left out.
void PushLibraryCopy(lua_State* lua, const char* library, const char* leftOut) {
  lua_newtable(lua);
  const int copy = lua_gettop(lua);
  lua_getfield(lua, LUA_GLOBALSINDEX, library);
  const int original = lua_gettop(lua);
  lua_pushnil(lua);
  while (lua_next(lua, original) != 0) {
    const bool skipped = leftOut != nullptr && lua_type(lua, -2) == LUA_TSTRING &&
                         std::strcmp(lua_tostring(lua, -2), leftOut) == 0;
    if (skipped) {
      lua_pop(lua, 1);
      continue;
    }
    lua_pushvalue(lua, -2);
    lua_insert(lua, -2);
    lua_rawset(lua, copy);
  }
  lua_pop(lua, 1);
}

// The key under which the registry keeps the string metatable the state started with.
char stringMetatableKey;

// Gives strings this metatable (the one at the top of the stack, which is popped).
void SetStringMetatable(lua_State* lua) {
  lua_pushliteral(lua, "");
  lua_insert(lua, -2);
  lua_setmetatable(lua, -2);
  lua_pop(lua, 1);
}

}  // namespace

bool LuaSandbox::State::Call(lua_State* lua, std::size_t index) {
  const std::size_t ceiling = this->ceiling;
  this->ceiling = kUnlimited;
  bool called = false;
  try {
    static const StringForm asHeld = [](std::string_view text) { return std::string(text); };
    arguments.clear();
    DataReader reader(lua, asHeld);
    for (int i = 1, count = lua_gettop(lua); i <= count; ++i) {
      LuaData value;
      reader.Read(i, 0, value);
      arguments.push_back(std::move(value));
    }
    result = globals->callbacks[index].second(arguments);
    called = true;
  } catch (...) {
    result = LuaData();
  }
  this->ceiling = ceiling;
  return called;
}

int LuaSandbox::State::Callback(lua_State* lua) {
  State* s = Of(lua);
  const auto index = static_cast<std::size_t>(lua_tointeger(lua, lua_upvalueindex(1)));
  if (!s->Call(lua, index)) {
    return luaL_error(lua, "%s failed", s->globals->callbacks[index].first.c_str());
  }
  PushData(lua, s->result, 0);
  return 1;
}

int LuaSandbox::State::Require(lua_State* lua) {
  State* s = Of(lua);
  const char* name = luaL_checkstring(lua, 1);
  lua_settop(lua, 1);
  const int loaded = lua_upvalueindex(1);
  lua_getfield(lua, loaded, name);
  if (lua_touserdata(lua, -1) == &loadingMarker) {
    return luaL_error(lua, "loop or previous error loading module '%s'", name);
  }
  if (lua_toboolean(lua, -1)) return 1;
  lua_pop(lua, 1);
  if (!s->FindModule(name)) return luaL_error(lua, "module '%s' not found", name);
  if (!s->moduleText.empty() && s->moduleText.front() == LUA_SIGNATURE[0]) {
    return luaL_error(lua, "module '%s' is precompiled Lua, which is not read", name);
  }
  lua_pushfstring(lua, "=%s", name);
  if (luaL_loadbuffer(lua, s->moduleText.data(), s->moduleText.size(), lua_tostring(lua, -1)) !=
      0) {
    return lua_error(lua);
  }
  lua_pushvalue(lua, lua_upvalueindex(2));
  lua_setfenv(lua, -2);
  lua_pushlightuserdata(lua, &loadingMarker);
  lua_setfield(lua, loaded, name);
  lua_pushvalue(lua, 1);
  lua_call(lua, 1, 1);
  if (!lua_isnil(lua, -1)) lua_setfield(lua, loaded, name);
  lua_getfield(lua, loaded, name);
  if (lua_touserdata(lua, -1) == &loadingMarker) {
    lua_pushboolean(lua, 1);
    lua_pushvalue(lua, -1);
    lua_setfield(lua, loaded, name);
  }
  return 1;
}

LuaSandbox::LuaSandbox(SandboxLimits limits) : state_(std::make_unique<State>()) {
  state_->limits = limits;
  lua_State* lua = lua_newstate(State::Allocate, state_.get());
  state_->lua = lua;
  if (lua == nullptr) return;
  // The libraries go into the state's own globals, which no chunk sees: a chunk gets copies of
  // the pieces its job allows, and strings have their methods.
  const std::pair<const char*, lua_CFunction> libraries[] = {{"", luaopen_base},
                                                             {LUA_STRLIBNAME, luaopen_string},
                                                             {LUA_TABLIBNAME, luaopen_table},
                                                             {LUA_MATHLIBNAME, luaopen_math}};
  for (const auto& [name, open] : libraries) {
    lua_pushcfunction(lua, open);
    lua_pushstring(lua, name);
    lua_call(lua, 1, 0);
  }
  lua_pushlightuserdata(lua, &stringMetatableKey);
  lua_pushliteral(lua, "");
  lua_getmetatable(lua, -1);
  lua_remove(lua, -2);
  lua_rawset(lua, LUA_REGISTRYINDEX);
  lua_settop(lua, 0);
}

LuaSandbox::~LuaSandbox() {
  if (state_->lua != nullptr) lua_close(state_->lua);
}

SandboxRun LuaSandbox::Run(std::string_view chunk, const std::string& chunkName,
                           const SandboxGlobals& globals, const DataShape& environmentShape,
                           const StringForm& stringForm) {
  SandboxRun run;
  lua_State* lua = state_->lua;
  if (lua == nullptr) {
    run.error = "Lua could not be started";
    return run;
  }
  // A precompiled chunk can break Lua's memory safety: only text is loaded.
  if (!chunk.empty() && chunk.front() == LUA_SIGNATURE[0]) {
    run.refused = true;
    run.error = "the file is precompiled Lua, which is not read";
    return run;
  }
  lua_settop(lua, 0);
  // What earlier files left is collected as Lua goes; all of it only when it has grown.
  if (state_->used > kCollectAbove) lua_gc(lua, LUA_GCCOLLECT, 0);

  // The environment: exactly the names the job gives.
  lua_newtable(lua);
  const int environment = lua_gettop(lua);
  for (const auto& [name, value] : globals.strings) {
    lua_pushlstring(lua, value.data(), value.size());
    lua_setfield(lua, environment, name.c_str());
  }
  for (std::size_t i = 0; i < globals.callbacks.size(); ++i) {
    lua_pushinteger(lua, static_cast<lua_Integer>(i));
    lua_pushcclosure(lua, State::Callback, 1);
    lua_setfield(lua, environment, globals.callbacks[i].first.c_str());
  }
  const SandboxLibraries& allowed = globals.libraries;
  if (allowed.base) {
    for (const char* name : kBaseNames) {
      lua_getfield(lua, LUA_GLOBALSINDEX, name);
      lua_setfield(lua, environment, name);
    }
    lua_pushvalue(lua, environment);
    lua_setfield(lua, environment, "_G");
  }
  // getmetatable("") reaches the string methods' table, so a chunk with either piece gets strings
  // whose methods are its own copy, and the next chunk gets the state's own again.
  const bool ownStrings = allowed.base || allowed.string;
  if (ownStrings) {
    PushLibraryCopy(lua, LUA_STRLIBNAME, "dump");
    if (allowed.string) {
      lua_pushvalue(lua, -1);
      lua_setfield(lua, environment, LUA_STRLIBNAME);
    }
    lua_createtable(lua, 0, 1);
    lua_insert(lua, -2);
    lua_setfield(lua, -2, "__index");
    SetStringMetatable(lua);
  }
  if (allowed.table) {
    PushLibraryCopy(lua, LUA_TABLIBNAME, nullptr);
    lua_setfield(lua, environment, LUA_TABLIBNAME);
  }
  if (allowed.math) {
    PushLibraryCopy(lua, LUA_MATHLIBNAME, nullptr);
    lua_setfield(lua, environment, LUA_MATHLIBNAME);
  }
  if (globals.modules) {
    lua_newtable(lua);
    lua_pushvalue(lua, environment);
    lua_pushcclosure(lua, State::Require, 2);
    lua_setfield(lua, environment, "require");
  }

  const SandboxLimits& limits = globals.limits ? *globals.limits : state_->limits;
  state_->running = limits;
  state_->globals = &globals;
  state_->stopped = SandboxLimit::None;
  state_->refusedMemory = false;
  state_->ceiling = state_->used + limits.memoryBytes;
  state_->steps = 0;
  state_->deadline = Clock::now() + limits.time;
  int status = luaL_loadbuffer(lua, chunk.data(), chunk.size(), chunkName.c_str());
  if (status == 0) {
    run.loaded = true;
    lua_pushvalue(lua, environment);
    lua_setfenv(lua, -2);
    lua_sethook(lua, State::CountHook, LUA_MASKCOUNT, kHookEvery);
    status = lua_pcall(lua, 0, 1, 0);
    lua_sethook(lua, nullptr, 0, 0);
    run.finished = status == 0;
  }
  state_->ceiling = kUnlimited;
  state_->globals = nullptr;
  if (ownStrings) {
    lua_pushlightuserdata(lua, &stringMetatableKey);
    lua_rawget(lua, LUA_REGISTRYINDEX);
    SetStringMetatable(lua);
  }
  if (!run.finished) {
    run.limit = state_->stopped != SandboxLimit::None ? state_->stopped
                : state_->refusedMemory               ? SandboxLimit::Memory
                                                      : SandboxLimit::None;
  }
  if (status != 0) {
    std::size_t length = 0;
    const char* message = lua_tolstring(lua, -1, &length);
    run.error = message != nullptr ? std::string(message, length) : "the file stopped";
  } else {
    DataReader(lua, stringForm).Read(-1, 0, run.returned);
  }

  if (run.loaded)
    DataReader(lua, stringForm).Read(environment, 0, run.environment, &environmentShape);
  lua_settop(lua, 0);
  return run;
}
