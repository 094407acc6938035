// Lua 5.1's tokens, read from a modinfo.lua without running it: names, keywords, numbers, strings
// ("...", '...' and long brackets of any level), operators; comments and white space are passed
// over. The source is UTF-8 (walked by bytes) or, with doubleByte, code page 936 (walked by
// characters, so a second byte such as "\" or "]" is never taken for code). Every step moves
// forward, so reading a whole file is linear in its size, whatever it holds.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class TokenKind {
  End,        // past the last token
  Name,       // a name that is no keyword
  Number,     // a numeral, well-formed or not
  String,     // a closed string literal with valid escapes
  BadString,  // a string that is not closed (at its line end or the end of the file) or holds an
              // escape Lua rejects
  Symbol,     // a keyword or an operator
  Other,      // a character Lua has no token for
};

enum class Symbol {
  None,
  // Keywords.
  And,
  Break,
  Do,
  Else,
  Elseif,
  End,
  False,
  For,
  Function,
  If,
  In,
  Local,
  Nil,
  Not,
  Or,
  Repeat,
  Return,
  Then,
  True,
  Until,
  While,
  // Operators and punctuation.
  Plus,
  Minus,
  Star,
  Slash,
  Percent,
  Caret,
  Hash,
  Equal,
  NotEqual,
  LessEqual,
  GreaterEqual,
  Less,
  Greater,
  Assign,
  OpenParen,
  CloseParen,
  OpenBrace,
  CloseBrace,
  OpenBracket,
  CloseBracket,
  Semicolon,
  Colon,
  Comma,
  Dot,
  Concat,
  Dots,
};

struct Token {
  TokenKind kind = TokenKind::End;
  Symbol symbol = Symbol::None;
  // The token's bytes in the source; for strings, the content between the delimiters.
  size_t begin = 0;
  size_t end = 0;
  bool longString = false;  // a string in long brackets
};

class LuaLexer {
 public:
  LuaLexer(std::string_view source, bool doubleByte);

  const Token& Peek() const { return next_; }
  Token Take();

  std::string_view TextOf(const Token& token) const;
  // A String token's value, escapes decoded as Lua 5.1 decodes them.
  std::string StringValue(const Token& token) const;
  // A Number token's value; nullopt for a malformed numeral.
  std::optional<double> NumberValue(const Token& token) const;

 private:
  Token Read();
  size_t Step(size_t i) const;
  size_t SkipLineEnd(size_t i) const;
  int LongBracketLevel(size_t i) const;
  // Past the closing bracket of that level, or the end of the source when there is none.
  size_t LongBracketEnd(size_t contentBegin, int level, size_t& contentEnd) const;
  Token QuotedString(size_t i);
  Token Numeral(size_t i) const;

  std::string_view source_;
  bool doubleByte_;
  size_t position_ = 0;
  Token next_;
};

// Whether the token opens a group that a matching token closes: a bracket, or a block that "end"
// or "until" closes.
inline bool OpensGroup(const Token& token) {
  switch (token.symbol) {
    case Symbol::OpenParen:
    case Symbol::OpenBrace:
    case Symbol::OpenBracket:
    case Symbol::Function:
    case Symbol::If:
    case Symbol::Do:
    case Symbol::Repeat:
      return true;
    default:
      return false;
  }
}

// Takes the group that opens with the next token, up to and including the token that closes it
// (or to the end of the source), handing every token taken to each. Brackets and blocks are
// counted, never recursed into, so no nesting can exhaust the stack.
template <typename EachToken>
void SkipGroup(LuaLexer& lexer, EachToken&& each) {
  long brackets = 0, blocks = 0;
  do {
    const Token token = lexer.Take();
    if (token.kind == TokenKind::End) return;
    each(token);
    switch (token.symbol) {
      case Symbol::OpenParen:
      case Symbol::OpenBrace:
      case Symbol::OpenBracket:
        ++brackets;
        break;
      case Symbol::CloseParen:
      case Symbol::CloseBrace:
      case Symbol::CloseBracket:
        if (brackets > 0) --brackets;
        break;
      case Symbol::Function:
      case Symbol::If:
      case Symbol::Do:
      case Symbol::Repeat:
        ++blocks;
        break;
      case Symbol::End:
      case Symbol::Until:
        if (blocks > 0) --blocks;
        break;
      default:
        break;
    }
  } while (brackets > 0 || blocks > 0);
}
