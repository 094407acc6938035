#include "lua/lua_literal.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsReserved(const Text& name) {
  static const std::array<const char*, 21> kReserved = {
      "and", "break",    "do",     "else", "elseif", "end",   "false",
      "for", "function", "if",     "in",   "local",  "nil",   "not",
      "or",  "repeat",   "return", "then", "true",   "until", "while"};
  for (const char* word : kReserved) {
    if (name == word) return true;
  }
  return false;
}

bool IsName(const Text& text) {
  if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
  for (char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    if (!letter && !(c >= '0' && c <= '9')) return false;
  }
  return !IsReserved(text);
}

// The shortest decimal form that reads back as the same double; inf and NaN as the expressions
// Lua computes them from.
Text NumberLiteral(double number) {
  if (std::isnan(number)) return "0/0";
  if (std::isinf(number)) return number > 0 ? "1/0" : "-1/0";
  char buffer[32];
  // Whole numbers as Lua writes them (30, not 3e+01).
  if (number == std::floor(number) && std::fabs(number) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", number);
    return buffer;
  }
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, number);
    if (std::strtod(buffer, nullptr) == number) break;
  }
  return buffer;
}

}  // namespace

Text LuaStringBody(const Text& text) {
  Text body;
  size_t p = 0;
  while (p < text.size()) {
    int step = CharacterStep(text, p);
    if (step == 0) step = 1;
    const unsigned char byte = static_cast<unsigned char>(text[p]);
    if (step == 2) {
      body.append(text, p, 2);
    } else if (byte == '\\' || byte == '"') {
      body += '\\';
      body += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F) {
      // Three digits, so a digit after it is not taken into the escape.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\%03u", static_cast<unsigned>(byte));
      body += escaped;
    } else {
      body += static_cast<char>(byte);
    }
    p += static_cast<size_t>(step);
  }
  return body;
}

Text LuaKey(const LuaData& key) {
  if (key.kind == LuaData::Kind::String && IsName(key.string)) return key.string;
  Text bracketed = "[";
  bracketed += LuaLiteral(key);
  bracketed += ']';
  return bracketed;
}

Text LuaLiteral(const LuaData& data) {
  switch (data.kind) {
    case LuaData::Kind::Nil:
      return "nil";
    case LuaData::Kind::Boolean:
      return data.boolean ? "true" : "false";
    case LuaData::Kind::Number:
      return NumberLiteral(data.number);
    case LuaData::Kind::String: {
      Text quoted = "\"";
      quoted += LuaStringBody(data.string);
      quoted += '"';
      return quoted;
    }
    case LuaData::Kind::Table:
      break;
  }
  // Items 1, 2, ... in their places, then the other entries by key.
  const size_t items = data.Sequence().size();
  Text text = "{";
  size_t written = 0;
  for (const LuaField& field : data.fields) {
    if (written > 0) text += ",";
    const bool item = field.key.kind == LuaData::Kind::Number && field.key.number >= 1 &&
                      field.key.number <= static_cast<double>(items) &&
                      field.key.number == std::floor(field.key.number);
    text += item ? LuaLiteral(field.value) : LuaKey(field.key) + "=" + LuaLiteral(field.value);
    ++written;
  }
  return text + "}";
}
