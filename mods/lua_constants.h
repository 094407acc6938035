// A small constant evaluator for the value of one Lua expression, so a modinfo.lua's name can be
// read without running the file: string literals, numbers, nil, true, false, "..", "==", "~=",
// "and", "or", "not", parentheses, and names whose values are known. Anything else (a call, an
// index, a method, arithmetic, a name of unknown value) gives an unknown value; "and" and "or"
// still give a known result where Lua would never look at the unknown side.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "mods/lua_lexer.h"

struct LuaValue {
  enum class Kind { Unknown, Nil, Boolean, Number, String };
  Kind kind = Kind::Unknown;
  bool boolean = false;
  double number = 0;
  // Shared, so copying a value never copies its text.
  std::shared_ptr<const std::string> string;

  static LuaValue OfNil();
  static LuaValue Of(bool value);
  static LuaValue Of(double value);
  static LuaValue Of(std::string value);
};

// Names with the values they hold where the expression stands.
using LuaNames = std::unordered_map<std::string, LuaValue>;

// The text Lua gives a number in a concatenation ("%.14g").
std::string NumberText(double number);
// Whether the symbol is one of Lua 5.1's binary operators.
bool IsBinaryOperator(Symbol symbol);

struct Evaluation {
  LuaValue value;
  // The first closed string literal among the expression's tokens that is not the right-hand
  // side of "==" or "~=".
  std::optional<Token> firstString;
};

// Reads one expression from the lexer, taking its tokens and leaving the first token that cannot
// continue it. budget counts the bytes that concatenations and comparisons may still touch;
// past it, results are unknown, so no input makes the work grow faster than the file.
Evaluation EvaluateExpression(LuaLexer& lexer, const LuaNames& names, size_t& budget);
