#include "lua/lua_table_edit.h"

#include <cstdlib>
#include <memory>

#include "lua/lua_literal.h"

namespace {

constexpr size_t kNone = std::string_view::npos;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsNameChar(char c) {
  return IsNameStart(c) || IsDigit(c);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

enum class TokenKind { Name, String, Number, Symbol };

struct Token {
  TokenKind kind;
  size_t begin;
  size_t end;
};

// Lua 5.1's tokens, with their places in the source; comments and blanks lie between them.
class Lexer {
 public:
  explicit Lexer(std::string_view source) : s_(source) {}

  // None when the source is no Lua (an unclosed string or comment, a byte Lua does not take).
  std::optional<std::vector<Token>> Tokens() {
    std::vector<Token> tokens;
    size_t p = 0;
    const size_t n = s_.size();
    while (p < n) {
      const char c = s_[p];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') {
        ++p;
      } else if (s_.compare(p, 2, "--") == 0) {
        const int level = LongLevel(p + 2);
        p = level >= 0 ? LongEnd(p + 2, level) : s_.find('\n', p);
        if (p == kNone && level >= 0) return std::nullopt;
        if (p == kNone) p = n;
      } else if (c == '[' && LongLevel(p) >= 0) {
        const size_t end = LongEnd(p, LongLevel(p));
        if (end == kNone) return std::nullopt;
        tokens.push_back({TokenKind::String, p, end});
        p = end;
      } else if (c == '"' || c == '\'') {
        size_t q = p + 1;
        while (q < n && s_[q] != c && s_[q] != '\n') q += s_[q] == '\\' ? 2 : 1;
        if (q >= n || s_[q] != c) return std::nullopt;
        tokens.push_back({TokenKind::String, p, q + 1});
        p = q + 1;
      } else if (IsDigit(c) || (c == '.' && p + 1 < n && IsDigit(s_[p + 1]))) {
        // As Lua 5.1 reads a numeral: digits and dots, an exponent's sign, then letters.
        size_t q = p;
        while (q < n && (IsDigit(s_[q]) || s_[q] == '.')) ++q;
        if (q < n && (s_[q] == 'e' || s_[q] == 'E')) {
          ++q;
          if (q < n && (s_[q] == '+' || s_[q] == '-')) ++q;
        }
        while (q < n && IsNameChar(s_[q])) ++q;
        tokens.push_back({TokenKind::Number, p, q});
        p = q;
      } else if (IsNameStart(c)) {
        size_t q = p;
        while (q < n && IsNameChar(s_[q])) ++q;
        tokens.push_back({TokenKind::Name, p, q});
        p = q;
      } else if (std::string_view("+-*/%^#=~<>(){}[];:,.").find(c) != kNone) {
        size_t length = 1;
        if (s_.compare(p, 3, "...") == 0) {
          length = 3;
        } else {
          for (const char* pair : {"==", "~=", "<=", ">=", ".."}) {
            if (s_.compare(p, 2, pair) == 0) length = 2;
          }
        }
        tokens.push_back({TokenKind::Symbol, p, p + length});
        p += length;
      } else {
        return std::nullopt;
      }
    }
    return tokens;
  }

 private:
  // The level of a long bracket that opens at p ([[ is 0, [==[ is 2); -1 when none does.
  int LongLevel(size_t p) const {
    if (p >= s_.size() || s_[p] != '[') return -1;
    size_t q = p + 1;
    while (q < s_.size() && s_[q] == '=') ++q;
    return q < s_.size() && s_[q] == '[' ? static_cast<int>(q - p - 1) : -1;
  }

  // Past the long bracket of the level that closes what opens at p; none when nothing does.
  size_t LongEnd(size_t p, int level) const {
    const std::string close = "]" + std::string(static_cast<size_t>(level), '=') + "]";
    const size_t at = s_.find(close, p + static_cast<size_t>(level) + 2);
    return at == kNone ? kNone : at + close.size();
  }

  std::string_view s_;
};

struct Table;

// One field of a table constructor, by its places in the source.
struct Field {
  std::optional<LuaData> key;  // none: computed ([k], [1 + 1], a long string)
  bool positional = false;
  size_t begin = 0;   // the key's first byte, or the value's
  size_t keyEnd = 0;  // past the key (the value's first byte for an item)
  size_t valueBegin = 0;
  size_t valueEnd = 0;
  enum class Value { Literal, Table, Expression } value = Value::Expression;
  std::unique_ptr<Table> table;  // the constructor of a Table value
  size_t separator = kNone;      // the comma or semicolon after it
  size_t next = 0;               // the next field's begin, or the closing brace
};

struct Table {
  size_t open = 0;  // the braces
  size_t close = 0;
  std::vector<Field> fields;
};

class Parser {
 public:
  Parser(std::string_view source, const std::vector<Token>& tokens, const LuaSourceForm& form)
      : s_(source), t_(tokens), form_(form) {}

  bool Symbol(size_t i, std::string_view symbol) const {
    return i < t_.size() && t_[i].kind == TokenKind::Symbol && Spelling(i) == symbol;
  }
  bool Name(size_t i, std::string_view name) const {
    return i < t_.size() && t_[i].kind == TokenKind::Name && Spelling(i) == name;
  }
  size_t Count() const { return t_.size(); }

  // The constructor whose brace is token i; i is left past its closing brace.
  std::unique_ptr<Table> ParseTable(size_t& i) {
    auto table = std::make_unique<Table>();
    table->open = t_[i].begin;
    ++i;
    while (!Symbol(i, "}")) {
      if (i >= t_.size()) return nullptr;
      Field field;
      field.begin = t_[i].begin;
      if (Symbol(i, "[")) {
        const size_t close = Matching(i);
        if (close == kNone || !Symbol(close + 1, "=")) return nullptr;
        if (close == i + 2) field.key = KeyOf(t_[i + 1]);
        field.keyEnd = t_[close].end;
        i = close + 2;
      } else if (i + 1 < t_.size() && t_[i].kind == TokenKind::Name && Symbol(i + 1, "=")) {
        field.key = LuaData::String(form_.toData(Spelling(i)));
        field.keyEnd = t_[i].end;
        i += 2;
      } else {
        field.positional = true;
        field.keyEnd = field.begin;
      }
      if (!ParseValue(i, field)) return nullptr;
      if (Symbol(i, ",") || Symbol(i, ";")) {
        field.separator = t_[i].begin;
        ++i;
      }
      if (i >= t_.size()) return nullptr;
      field.next = t_[i].begin;
      const bool last = Symbol(i, "}");
      if (field.separator == kNone && !last) return nullptr;
      table->fields.push_back(std::move(field));
    }
    table->close = t_[i].begin;
    ++i;
    return table;
  }

 private:
  std::string_view Spelling(size_t i) const {
    return s_.substr(t_[i].begin, t_[i].end - t_[i].begin);
  }

  // The value from token i to the separator or closing brace of its table, at depth 0 of
  // brackets and blocks.
  bool ParseValue(size_t& i, Field& field) {
    const size_t first = i;
    int depth = 0;
    for (; i < t_.size(); ++i) {
      if (depth == 0 && (Symbol(i, ",") || Symbol(i, ";") || Symbol(i, "}"))) break;
      if (Symbol(i, "(") || Symbol(i, "[") || Symbol(i, "{") || Name(i, "function") ||
          Name(i, "if") || Name(i, "do") || Name(i, "repeat")) {
        ++depth;
      } else if (Symbol(i, ")") || Symbol(i, "]") || Symbol(i, "}") || Name(i, "end") ||
                 Name(i, "until")) {
        if (--depth < 0) return false;
      }
    }
    if (i == first || i >= t_.size()) return false;
    field.valueBegin = t_[first].begin;
    field.valueEnd = t_[i - 1].end;
    const size_t count = i - first;
    if (Symbol(first, "{")) {
      size_t after = first;
      std::unique_ptr<Table> table = ParseTable(after);
      if (table != nullptr && after == i) {
        field.value = Field::Value::Table;
        field.table = std::move(table);
      }
    } else if (count == 1 &&
               (t_[first].kind == TokenKind::String || t_[first].kind == TokenKind::Number ||
                Name(first, "true") || Name(first, "false") || Name(first, "nil"))) {
      field.value = Field::Value::Literal;
    } else if (count == 2 && Symbol(first, "-") && t_[first + 1].kind == TokenKind::Number) {
      field.value = Field::Value::Literal;
    }
    return true;
  }

  // The bracket that closes the one at token i; none when nothing does.
  size_t Matching(size_t i) const {
    int depth = 0;
    for (; i < t_.size(); ++i) {
      if (Symbol(i, "(") || Symbol(i, "[") || Symbol(i, "{")) ++depth;
      if (Symbol(i, ")") || Symbol(i, "]") || Symbol(i, "}")) {
        if (--depth == 0) return Symbol(i, "]") ? i : kNone;
      }
    }
    return kNone;
  }

  // A key written as a plain string or a numeral; none for anything Lua would have to work out
  // (escapes, long strings).
  std::optional<LuaData> KeyOf(const Token& token) const {
    const std::string_view text = s_.substr(token.begin, token.end - token.begin);
    if (token.kind == TokenKind::String && (text[0] == '"' || text[0] == '\'') &&
        text.find('\\') == kNone) {
      return LuaData::String(form_.toData(text.substr(1, text.size() - 2)));
    }
    if (token.kind == TokenKind::Number) {
      const std::string numeral(text);
      char* end = nullptr;
      const double number = std::strtod(numeral.c_str(), &end);
      if (end == numeral.c_str() + numeral.size()) return LuaData::Number(number);
    }
    return std::nullopt;
  }

  std::string_view s_;
  const std::vector<Token>& t_;
  const LuaSourceForm& form_;
};

size_t TrailingBlanks(const std::string& text) {
  size_t count = 0;
  while (count < text.size() && IsBlank(text[text.size() - 1 - count])) ++count;
  return count;
}

size_t LeadingBlanks(std::string_view text) {
  size_t count = 0;
  while (count < text.size() && IsBlank(text[count])) ++count;
  return count;
}

bool Contains(const std::vector<LuaData>& keys, const LuaData& key) {
  for (const LuaData& k : keys) {
    if (k == key) return true;
  }
  return false;
}

class Editor {
 public:
  Editor(std::string_view source, const LuaSourceForm& form, std::string indentUnit)
      : s_(source), form_(form), unit_(std::move(indentUnit)) {
    newline_ = source.find("\r\n") != kNone ? "\r\n" : "\n";
  }

  // The constructor's text edited from current to target.
  std::optional<std::string> Edit(const Table& table, const LuaData& current, const LuaData& target,
                                  const std::vector<LuaData>& order) const {
    std::vector<LuaData> keys;
    LuaData position = LuaData::Number(0);
    for (const Field& field : table.fields) {
      if (field.positional) position.number += 1;
      const std::optional<LuaData> key =
          field.positional ? std::optional<LuaData>(position) : field.key;
      // A computed key may be any of the others; of a key given twice only one counts.
      if (!key || Contains(keys, *key)) return std::nullopt;
      keys.push_back(*key);
    }

    std::string out =
        "{" + Slice(table.open + 1, table.fields.empty() ? table.close : table.fields[0].begin);
    // The last field that stays: where its value ends in out, and where its separator is.
    struct Kept {
      size_t afterValue;
      size_t separator;
    };
    std::optional<Kept> last;
    for (size_t i = 0; i < table.fields.size(); ++i) {
      const Field& field = table.fields[i];
      const LuaData& now = current.Field(keys[i]);
      const LuaData& wanted = target.Field(keys[i]);
      const size_t tailBegin = field.separator != kNone ? field.separator + 1 : field.valueEnd;
      const std::string tail = Slice(tailBegin, field.next);
      if (!wanted.IsNil() || now == wanted) {
        std::string value;
        if (now == wanted) {
          value = Slice(field.valueBegin, field.valueEnd);
        } else if (field.value == Field::Value::Table && now.kind == LuaData::Kind::Table &&
                   wanted.kind == LuaData::Kind::Table) {
          std::optional<std::string> inner = Edit(*field.table, now, wanted, {});
          if (!inner) return std::nullopt;
          value = std::move(*inner);
        } else if (field.value != Field::Value::Expression) {
          value = form_.toSource(LuaLiteral(wanted));
        } else {
          return std::nullopt;
        }
        out += Slice(field.begin, field.valueBegin) + value;
        last = Kept{out.size(), kNone};
        if (field.separator != kNone) {
          out += Slice(field.valueEnd, field.separator);
          last->separator = out.size();
          out += s_[field.separator];
        }
        out += tail;
        continue;
      }
      // Taking an item out would move the ones after it.
      if (field.positional) return std::nullopt;
      // Alone on its line, the line goes; a comment after it stays, as does any other trivia.
      const size_t indent = TrailingBlanks(out);
      const bool lineStart = out.size() > indent && out[out.size() - indent - 1] == '\n';
      size_t rest = LeadingBlanks(tail);
      const size_t lineEnd = tail.compare(rest, 1, "\n") == 0     ? 1
                             : tail.compare(rest, 2, "\r\n") == 0 ? 2
                                                                  : 0;
      if (lineStart && lineEnd > 0) {
        out.resize(out.size() - indent);
        rest += lineEnd;
      }
      out += tail.substr(rest);
      // The last field written without a separator after it: the one before loses its own.
      if (field.separator == kNone && last && last->separator != kNone) {
        out.erase(last->separator, 1);
        last->separator = kNone;
      }
    }

    std::vector<LuaData> added;
    for (const LuaData& key : order) {
      if (!target.Field(key).IsNil() && !Contains(keys, key) && !Contains(added, key)) {
        added.push_back(key);
      }
    }
    for (const LuaField& field : target.fields) {
      if (!Contains(keys, field.key) && !Contains(added, field.key)) added.push_back(field.key);
    }
    if (!added.empty())
      Insert(table, target, added, last ? last->afterValue : kNone, last ? last->separator : kNone,
             out);
    return out + "}";
  }

 private:
  std::string Slice(size_t begin, size_t end) const {
    return std::string(s_.substr(begin, end - begin));
  }

  // New entries before the closing brace: each on a line of its own where the brace stands on
  // its own line, else after the last entry on its line, with its separators and spacing.
  void Insert(const Table& table, const LuaData& target, const std::vector<LuaData>& added,
              size_t afterValue, size_t separator, std::string& out) const {
    const std::vector<Field>& fields = table.fields;
    char comma = ',';
    std::string equals = " = ";
    std::string space = " ";
    bool equalsFound = false;
    bool spaceFound = false;
    for (const Field& field : fields) {
      const std::string between = Slice(field.keyEnd, field.valueBegin);
      if (!field.positional && !equalsFound && between.find_first_of("\n-") == kNone) {
        equals = between;
        equalsFound = true;
      }
      if (field.separator != kNone && !spaceFound) {
        comma = s_[field.separator];
        const std::string after = Slice(field.separator + 1, field.next);
        if (LeadingBlanks(after) == after.size()) space = after;
        spaceFound = true;
      }
    }
    std::vector<std::string> entries;
    for (const LuaData& key : added) {
      entries.push_back(form_.toSource(LuaKey(key)) + equals +
                        form_.toSource(LuaLiteral(target.Field(key))));
    }
    const bool kept = afterValue != kNone;
    const size_t lineAt = out.rfind('\n');
    const bool ownLine =
        lineAt != kNone && lineAt + 1 > (kept ? afterValue : 1) &&
        Slice(fields.empty() ? table.open : fields.back().valueEnd, table.close).find('\n') !=
            kNone;
    if (ownLine) {
      // Each entry after the last line break, indented as the last field on a line of its own.
      const bool trailing = !kept || separator != kNone;
      std::string lines;
      for (size_t i = 0; i < entries.size(); ++i) {
        lines += FieldIndent(table) + entries[i];
        if (i + 1 < entries.size() || trailing) lines += comma;
        lines += newline_;
      }
      out.insert(lineAt + 1, lines);
      if (kept && separator == kNone) out.insert(afterValue, 1, comma);
      return;
    }
    std::string text;
    if (kept && separator == kNone) {
      for (const std::string& entry : entries) text += comma + space + entry;
      out.insert(afterValue, text);
    } else if (kept) {
      for (const std::string& entry : entries) text += space + entry + comma;
      out.insert(separator + 1, text);
    } else {
      for (size_t i = 0; i < entries.size(); ++i) {
        text += (i > 0 ? std::string(1, comma) + space : std::string()) + entries[i];
      }
      // Between braces with nothing but blanks, a blank on either side where there was one.
      const size_t blanks = TrailingBlanks(out);
      if (out.size() == blanks + 1) {
        out = blanks > 0 ? "{ " + text + " " : "{" + text;
      } else {
        out.insert(out.size() - blanks, " " + text);
      }
    }
  }

  // The indent of the last field that starts its line; else one step past the closing brace's.
  std::string FieldIndent(const Table& table) const {
    for (size_t i = table.fields.size(); i-- > 0;) {
      const std::string indent = LineIndent(table.fields[i].begin);
      if (indent != "\n") return indent;
    }
    const std::string close = LineIndent(table.close);
    return (close == "\n" ? std::string() : close) + unit_;
  }

  // The blanks before the position where it starts its line; "\n" where it does not.
  std::string LineIndent(size_t position) const {
    const size_t lineStart = position == 0 ? 0 : s_.rfind('\n', position - 1) + 1;
    const std::string before = Slice(lineStart, position);
    return LeadingBlanks(before) == before.size() ? before : "\n";
  }

  std::string_view s_;
  const LuaSourceForm& form_;
  std::string unit_;
  std::string newline_;
};

}  // namespace

std::optional<std::string> EditReturnedTable(std::string_view source, const LuaData& current,
                                             const LuaData& target,
                                             const std::vector<LuaData>& order,
                                             const LuaSourceForm& form) {
  if (current.kind != LuaData::Kind::Table || target.kind != LuaData::Kind::Table) {
    return std::nullopt;
  }
  const std::optional<std::vector<Token>> tokens = Lexer(source).Tokens();
  if (!tokens) return std::nullopt;
  Parser parser(source, *tokens, form);
  if (!parser.Name(0, "return") || !parser.Symbol(1, "{")) return std::nullopt;
  size_t i = 1;
  const std::unique_ptr<Table> table = parser.ParseTable(i);
  if (table == nullptr) return std::nullopt;
  if (parser.Symbol(i, ";")) ++i;
  if (i != parser.Count()) return std::nullopt;
  // A new table's entries are indented by as much as the returned table's.
  std::string unit = "  ";
  for (const Field& field : table->fields) {
    const size_t lineStart = field.begin == 0 ? 0 : source.rfind('\n', field.begin - 1) + 1;
    const std::string_view before = source.substr(lineStart, field.begin - lineStart);
    if (!before.empty() && LeadingBlanks(before) == before.size()) {
      unit = std::string(before);
      break;
    }
  }
  const std::optional<std::string> edited =
      Editor(source, form, unit).Edit(*table, current, target, order);
  if (!edited) return std::nullopt;
  return std::string(source.substr(0, table->open)) + *edited +
         std::string(source.substr(table->close + 1));
}
