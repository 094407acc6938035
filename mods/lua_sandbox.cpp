#include "mods/lua_sandbox.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
  long long steps = 0;
  Clock::time_point deadline;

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
    if (newSize > oldSize && s->used - oldSize + newSize > s->ceiling) return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown != nullptr) s->used = s->used - oldSize + newSize;
    return grown;
  }

  static void CountHook(lua_State* lua, lua_Debug*) {
    State* s = Of(lua);
    s->steps += kHookEvery;
    if (s->steps > s->limits.steps) luaL_error(lua, "the file ran past its step limit");
    if (Clock::now() > s->deadline) luaL_error(lua, "the file ran past its time limit");
  }
};

namespace {

// The game's ChooseTranslationTable with its locale: t[locale] or t[1].
int ChooseTranslationTable(lua_State* lua) {
  lua_settop(lua, 1);
  lua_pushliteral(lua, "zhr");
  lua_gettable(lua, 1);
  if (lua_toboolean(lua, -1)) return 1;
  lua_pop(lua, 1);
  lua_pushinteger(lua, 1);
  lua_gettable(lua, 1);
  return 1;
}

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

}  // namespace

LuaSandbox::LuaSandbox(SandboxLimits limits) : state_(std::make_unique<State>()) {
  state_->limits = limits;
  state_->lua = lua_newstate(State::Allocate, state_.get());
  if (state_->lua == nullptr) return;
  // The string library only, so strings have their methods; the file's environment never sees
  // the table itself.
  lua_pushcfunction(state_->lua, luaopen_string);
  lua_pushliteral(state_->lua, LUA_STRLIBNAME);
  lua_call(state_->lua, 1, 0);
  lua_settop(state_->lua, 0);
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

  // The environment: exactly the names the game gives.
  lua_newtable(lua);
  const int environment = lua_gettop(lua);
  for (const auto& [name, value] : globals.strings) {
    lua_pushlstring(lua, value.data(), value.size());
    lua_setfield(lua, environment, name.c_str());
  }
  if (globals.chooseTranslationTable) {
    lua_pushcfunction(lua, ChooseTranslationTable);
    lua_setfield(lua, environment, "ChooseTranslationTable");
  }

  state_->ceiling = state_->used + state_->limits.memoryBytes;
  state_->steps = 0;
  state_->deadline = Clock::now() + state_->limits.time;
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
