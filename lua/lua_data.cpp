#include "lua/lua_data.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

int KindRank(LuaData::Kind kind) {
  switch (kind) {
    case LuaData::Kind::Number:
      return 0;
    case LuaData::Kind::String:
      return 1;
    case LuaData::Kind::Boolean:
      return 2;
    default:
      return 3;
  }
}

const LuaData& NilData() {
  static const LuaData nil;
  return nil;
}

}  // namespace

LuaData LuaData::Boolean(bool value) {
  LuaData data;
  data.kind = Kind::Boolean;
  data.boolean = value;
  return data;
}

LuaData LuaData::Number(double value) {
  LuaData data;
  data.kind = Kind::Number;
  data.number = value;
  return data;
}

LuaData LuaData::String(std::string value) {
  LuaData data;
  data.kind = Kind::String;
  data.string = std::move(value);
  return data;
}

LuaData LuaData::Table(std::vector<LuaField> fields) {
  LuaData data;
  data.kind = Kind::Table;
  data.fields = std::move(fields);
  // A table's keys differ from one another, so no order between equals is lost. Lists come in
  // order already.
  const auto less = [](const LuaField& a, const LuaField& b) { return KeyLess(a.key, b.key); };
  if (!std::is_sorted(data.fields.begin(), data.fields.end(), less)) {
    std::sort(data.fields.begin(), data.fields.end(), less);
  }
  return data;
}

const LuaData& LuaData::Field(const LuaData& key) const {
  if (kind != Kind::Table) return NilData();
  auto it =
      std::lower_bound(fields.begin(), fields.end(), key,
                       [](const auto& entry, const LuaData& k) { return KeyLess(entry.key, k); });
  return it != fields.end() && !KeyLess(key, it->key) ? it->value : NilData();
}

const LuaData& LuaData::Field(std::string_view name) const {
  if (kind != Kind::Table) return NilData();
  // Strings come after the numbers, ordered by their bytes.
  auto it = std::lower_bound(
      fields.begin(), fields.end(), name, [](const LuaField& entry, std::string_view k) {
        return entry.key.kind == Kind::Number ||
               (entry.key.kind == Kind::String && std::string_view(entry.key.string) < k);
      });
  return it != fields.end() && it->key.kind == Kind::String && it->key.string == name ? it->value
                                                                                      : NilData();
}

LuaData LuaData::Take(std::string_view name) {
  const LuaData& field = Field(name);
  if (&field == &NilData()) return LuaData();
  return std::move(const_cast<LuaData&>(field));
}

std::vector<LuaData*> LuaData::Sequence() {
  std::vector<LuaData*> items;
  for (const LuaData* item : std::as_const(*this).Sequence()) {
    items.push_back(const_cast<LuaData*>(item));
  }
  return items;
}

std::vector<const LuaData*> LuaData::Sequence() const {
  std::vector<const LuaData*> items;
  // Number keys come first, ascending, so 1, 2, ... follow one another there.
  for (const auto& [key, value] : fields) {
    if (key.kind != Kind::Number) break;
    if (key.number < 1) continue;
    if (key.number != static_cast<double>(items.size() + 1)) break;
    items.push_back(&value);
  }
  return items;
}

bool operator==(const LuaData& a, const LuaData& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case LuaData::Kind::Nil:
      return true;
    case LuaData::Kind::Boolean:
      return a.boolean == b.boolean;
    case LuaData::Kind::Number:
      return a.number == b.number;
    case LuaData::Kind::String:
      return a.string == b.string;
    case LuaData::Kind::Table:
      return a.fields == b.fields;
  }
  return false;
}

bool KeyLess(const LuaData& a, const LuaData& b) {
  if (a.kind != b.kind) return KindRank(a.kind) < KindRank(b.kind);
  switch (a.kind) {
    case LuaData::Kind::Number:
      return a.number < b.number;
    case LuaData::Kind::String:
      return a.string < b.string;
    case LuaData::Kind::Boolean:
      return !a.boolean && b.boolean;
    default:
      return false;
  }
}

std::string LuaNumberText(double number) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14g", number);
  return buffer;
}
