#include "mods/lua_lexer.h"

#include <charconv>
#include <cstring>

namespace {

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

// Lua's white space in the C locale.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c) {
  return IsNameStart(c) || IsDigit(c);
}

struct Keyword {
  std::string_view word;
  Symbol symbol;
};

constexpr Keyword kKeywords[] = {
    {"and", Symbol::And},       {"break", Symbol::Break},   {"do", Symbol::Do},
    {"else", Symbol::Else},     {"elseif", Symbol::Elseif}, {"end", Symbol::End},
    {"false", Symbol::False},   {"for", Symbol::For},       {"function", Symbol::Function},
    {"if", Symbol::If},         {"in", Symbol::In},         {"local", Symbol::Local},
    {"nil", Symbol::Nil},       {"not", Symbol::Not},       {"or", Symbol::Or},
    {"repeat", Symbol::Repeat}, {"return", Symbol::Return}, {"then", Symbol::Then},
    {"true", Symbol::True},     {"until", Symbol::Until},   {"while", Symbol::While},
};

Symbol KeywordOf(std::string_view word) {
  if (word.size() > 8) return Symbol::None;
  for (const Keyword& keyword : kKeywords) {
    if (keyword.word == word) return keyword.symbol;
  }
  return Symbol::None;
}

Token SymbolToken(Symbol symbol, size_t begin, size_t length) {
  return Token{TokenKind::Symbol, symbol, begin, begin + length, false};
}

}  // namespace

LuaLexer::LuaLexer(std::string_view source, bool doubleByte)
    : source_(source), doubleByte_(doubleByte) {
  next_ = Read();
}

Token LuaLexer::Take() {
  Token token = next_;
  if (token.kind != TokenKind::End) next_ = Read();
  return token;
}

std::string_view LuaLexer::TextOf(const Token& token) const {
  return source_.substr(token.begin, token.end - token.begin);
}

// A code page 936 character is a lead byte and a second byte from 0x40 up; anything else is one
// byte, so a broken pair never hides a quote or a line end.
size_t LuaLexer::Step(size_t i) const {
  if (doubleByte_ && static_cast<unsigned char>(source_[i]) >= 0x80 && i + 1 < source_.size() &&
      static_cast<unsigned char>(source_[i + 1]) >= 0x40) {
    return 2;
  }
  return 1;
}

// Past the line end at i: LF, CR, or a pair of the two in either order, as Lua counts lines.
size_t LuaLexer::SkipLineEnd(size_t i) const {
  if (i + 1 < source_.size() && IsLineEnd(source_[i + 1]) && source_[i + 1] != source_[i]) {
    return i + 2;
  }
  return i + 1;
}

// The level of a long bracket "[", "="..., "[" opening at i, or -1.
int LuaLexer::LongBracketLevel(size_t i) const {
  if (i >= source_.size() || source_[i] != '[') return -1;
  size_t j = i + 1;
  while (j < source_.size() && source_[j] == '=') ++j;
  return (j < source_.size() && source_[j] == '[') ? static_cast<int>(j - i - 1) : -1;
}

size_t LuaLexer::LongBracketEnd(size_t contentBegin, int level, size_t& contentEnd) const {
  const size_t size = source_.size();
  size_t j = contentBegin;
  while (j < size) {
    if (!doubleByte_) {
      // UTF-8 never hides a "]" inside a character, so the search may jump.
      const void* found = std::memchr(source_.data() + j, ']', size - j);
      if (found == nullptr) break;
      j = static_cast<size_t>(static_cast<const char*>(found) - source_.data());
    }
    if (source_[j] == ']') {
      size_t k = j + 1;
      while (k < size && source_[k] == '=') ++k;
      if (k < size && source_[k] == ']' && k - j - 1 == static_cast<size_t>(level)) {
        contentEnd = j;
        return k + 1;
      }
      ++j;
      continue;
    }
    j += Step(j);
  }
  contentEnd = size;
  return size;
}

Token LuaLexer::QuotedString(size_t i) {
  const char quote = source_[i];
  const size_t size = source_.size();
  bool valid = true;
  size_t j = i + 1;
  while (j < size) {
    const char c = source_[j];
    if (c == quote) {
      position_ = j + 1;
      return Token{valid ? TokenKind::String : TokenKind::BadString, Symbol::None, i + 1, j, false};
    }
    if (IsLineEnd(c)) break;
    if (c != '\\') {
      j += Step(j);
      continue;
    }
    if (++j >= size) break;
    if (IsLineEnd(source_[j])) {
      // An escaped line end continues the string on the next line.
      j = SkipLineEnd(j);
    } else if (IsDigit(source_[j])) {
      int value = 0;
      for (int digits = 0; digits < 3 && j < size && IsDigit(source_[j]); ++digits, ++j) {
        value = value * 10 + (source_[j] - '0');
      }
      if (value > 255) valid = false;
    } else {
      j += Step(j);
    }
  }
  // Not closed: the string ends before its line end, or at the end of the source.
  position_ = j;
  return Token{TokenKind::BadString, Symbol::None, i + 1, j, false};
}

// As Lua 5.1 reads a numeral: digits and dots, an exponent with its sign, then any letters,
// digits and underscores; whether they make a number is decided when the value is asked for.
Token LuaLexer::Numeral(size_t i) const {
  const size_t size = source_.size();
  size_t j = i;
  while (j < size && (IsDigit(source_[j]) || source_[j] == '.')) ++j;
  if (j < size && (source_[j] == 'e' || source_[j] == 'E')) {
    ++j;
    if (j < size && (source_[j] == '+' || source_[j] == '-')) ++j;
  }
  while (j < size && IsNameChar(source_[j])) ++j;
  return Token{TokenKind::Number, Symbol::None, i, j, false};
}

Token LuaLexer::Read() {
  const size_t size = source_.size();
  size_t i = position_;
  for (;;) {
    while (i < size && IsSpace(source_[i])) ++i;
    if (i >= size) {
      position_ = size;
      return Token{TokenKind::End, Symbol::None, size, size, false};
    }
    if (source_[i] != '-' || i + 1 >= size || source_[i + 1] != '-') break;
    // A comment: a long bracket, or the rest of the line (no second byte is a line end).
    i += 2;
    int level = LongBracketLevel(i);
    if (level >= 0) {
      size_t contentEnd = 0;
      i = LongBracketEnd(i + static_cast<size_t>(level) + 2, level, contentEnd);
    } else {
      while (i < size && !IsLineEnd(source_[i])) ++i;
    }
  }

  const char c = source_[i];
  const char d = i + 1 < size ? source_[i + 1] : '\0';
  position_ = i + 1;
  if (IsNameStart(c)) {
    size_t j = i + 1;
    while (j < size && IsNameChar(source_[j])) ++j;
    position_ = j;
    Symbol keyword = KeywordOf(source_.substr(i, j - i));
    return Token{keyword == Symbol::None ? TokenKind::Name : TokenKind::Symbol, keyword, i, j,
                 false};
  }
  if (IsDigit(c) || (c == '.' && IsDigit(d))) {
    Token token = Numeral(i);
    position_ = token.end;
    return token;
  }
  if (c == '"' || c == '\'') return QuotedString(i);
  if (c == '[') {
    int level = LongBracketLevel(i);
    if (level < 0) return SymbolToken(Symbol::OpenBracket, i, 1);
    size_t contentBegin = i + static_cast<size_t>(level) + 2;
    size_t contentEnd = 0;
    position_ = LongBracketEnd(contentBegin, level, contentEnd);
    bool closed = contentEnd < size;
    return Token{closed ? TokenKind::String : TokenKind::BadString, Symbol::None, contentBegin,
                 contentEnd, true};
  }
  auto two = [&](Symbol symbol) {
    position_ = i + 2;
    return SymbolToken(symbol, i, 2);
  };
  switch (c) {
    case '+':
      return SymbolToken(Symbol::Plus, i, 1);
    case '-':
      return SymbolToken(Symbol::Minus, i, 1);
    case '*':
      return SymbolToken(Symbol::Star, i, 1);
    case '/':
      return SymbolToken(Symbol::Slash, i, 1);
    case '%':
      return SymbolToken(Symbol::Percent, i, 1);
    case '^':
      return SymbolToken(Symbol::Caret, i, 1);
    case '#':
      return SymbolToken(Symbol::Hash, i, 1);
    case '(':
      return SymbolToken(Symbol::OpenParen, i, 1);
    case ')':
      return SymbolToken(Symbol::CloseParen, i, 1);
    case '{':
      return SymbolToken(Symbol::OpenBrace, i, 1);
    case '}':
      return SymbolToken(Symbol::CloseBrace, i, 1);
    case ']':
      return SymbolToken(Symbol::CloseBracket, i, 1);
    case ';':
      return SymbolToken(Symbol::Semicolon, i, 1);
    case ':':
      return SymbolToken(Symbol::Colon, i, 1);
    case ',':
      return SymbolToken(Symbol::Comma, i, 1);
    case '=':
      return d == '=' ? two(Symbol::Equal) : SymbolToken(Symbol::Assign, i, 1);
    case '<':
      return d == '=' ? two(Symbol::LessEqual) : SymbolToken(Symbol::Less, i, 1);
    case '>':
      return d == '=' ? two(Symbol::GreaterEqual) : SymbolToken(Symbol::Greater, i, 1);
    case '~':
      if (d == '=') return two(Symbol::NotEqual);
      break;
    case '.':
      if (d != '.') return SymbolToken(Symbol::Dot, i, 1);
      if (i + 2 < size && source_[i + 2] == '.') {
        position_ = i + 3;
        return SymbolToken(Symbol::Dots, i, 3);
      }
      return two(Symbol::Concat);
    default:
      break;
  }
  position_ = i + Step(i);
  return Token{TokenKind::Other, Symbol::None, i, position_, false};
}

std::string LuaLexer::StringValue(const Token& token) const {
  std::string value;
  size_t i = token.begin;
  const size_t end = token.end;
  if (token.longString) {
    // The first line end right after the opening bracket is no part of the string; every line
    // end inside it reads as one LF.
    if (i < end && IsLineEnd(source_[i])) i = SkipLineEnd(i);
    while (i < end) {
      if (IsLineEnd(source_[i])) {
        value += '\n';
        i = SkipLineEnd(i);
        continue;
      }
      size_t step = Step(i);
      value.append(source_, i, step);
      i += step;
    }
    return value;
  }
  while (i < end) {
    if (source_[i] != '\\' || i + 1 >= end) {
      size_t step = Step(i);
      value.append(source_, i, step);
      i += step;
      continue;
    }
    const char c = source_[++i];
    switch (c) {
      case 'a':
        value += '\a';
        ++i;
        continue;
      case 'b':
        value += '\b';
        ++i;
        continue;
      case 'f':
        value += '\f';
        ++i;
        continue;
      case 'n':
        value += '\n';
        ++i;
        continue;
      case 'r':
        value += '\r';
        ++i;
        continue;
      case 't':
        value += '\t';
        ++i;
        continue;
      case 'v':
        value += '\v';
        ++i;
        continue;
      default:
        break;
    }
    if (IsLineEnd(c)) {
      value += '\n';
      i = SkipLineEnd(i);
    } else if (IsDigit(c)) {
      int code = 0;
      for (int digits = 0; digits < 3 && i < end && IsDigit(source_[i]); ++digits, ++i) {
        code = code * 10 + (source_[i] - '0');
      }
      value += static_cast<char>(code);
    } else {
      // Any other escaped character stands for itself: \\ \" \' and the rest.
      size_t step = Step(i);
      value.append(source_, i, step);
      i += step;
    }
  }
  return value;
}

std::optional<double> LuaLexer::NumberValue(const Token& token) const {
  std::string_view text = TextOf(token);
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    double value = 0;
    for (char c : text.substr(2)) {
      int digit = IsDigit(c)               ? c - '0'
                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                           : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    return value;
  }
  double value = 0;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::general);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}
