#include "mods/lua_constants.h"

#include <charconv>
#include <vector>

LuaValue LuaValue::OfNil() {
  LuaValue result;
  result.kind = Kind::Nil;
  return result;
}

LuaValue LuaValue::Of(bool value) {
  LuaValue result;
  result.kind = Kind::Boolean;
  result.boolean = value;
  return result;
}

LuaValue LuaValue::Of(double value) {
  LuaValue result;
  result.kind = Kind::Number;
  result.number = value;
  return result;
}

LuaValue LuaValue::Of(std::string value) {
  LuaValue result;
  result.kind = Kind::String;
  result.string = std::make_shared<const std::string>(std::move(value));
  return result;
}

std::string NumberText(double number) {
  char buffer[64];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 14);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

namespace {

using Kind = LuaValue::Kind;

constexpr int kUnaryPriority = 8;
// Lua 5.1 refuses to load an expression nested about 200 levels deep; past this many waiting
// operators and parentheses the value is unknown, so no file can make the stacks grow with it.
constexpr size_t kMaxPending = 1000;

// Lua 5.1's binary operators with their left and right priorities; right below left makes an
// operator right-associative.
struct Binary {
  int left;
  int right;
};

std::optional<Binary> BinaryOf(Symbol symbol) {
  switch (symbol) {
    case Symbol::Or:
      return Binary{1, 1};
    case Symbol::And:
      return Binary{2, 2};
    case Symbol::Less:
    case Symbol::Greater:
    case Symbol::LessEqual:
    case Symbol::GreaterEqual:
    case Symbol::Equal:
    case Symbol::NotEqual:
      return Binary{3, 3};
    case Symbol::Concat:
      return Binary{5, 4};
    case Symbol::Plus:
    case Symbol::Minus:
      return Binary{6, 6};
    case Symbol::Star:
    case Symbol::Slash:
    case Symbol::Percent:
      return Binary{7, 7};
    case Symbol::Caret:
      return Binary{10, 9};
    default:
      return std::nullopt;
  }
}

bool IsUnary(Symbol symbol) {
  return symbol == Symbol::Not || symbol == Symbol::Minus || symbol == Symbol::Hash;
}

bool Known(const LuaValue& value) {
  return value.kind != Kind::Unknown;
}

// Of a known value: everything but nil and false is true.
bool Truthy(const LuaValue& value) {
  return value.kind != Kind::Nil && !(value.kind == Kind::Boolean && !value.boolean);
}

// An operator waiting for its right operand, or an open parenthesis.
struct Pending {
  Symbol symbol;
  bool unary;
  bool parenthesis;
};

class Evaluator {
 public:
  Evaluator(LuaLexer& lexer, const LuaNames& names, size_t& budget)
      : lexer_(lexer), names_(names), budget_(budget) {}

  Evaluation Run();

 private:
  void Note(const Token& token);
  Token Take();
  void Skip() {
    SkipGroup(lexer_, [this](const Token& token) { Note(token); });
  }
  std::optional<LuaValue> Operand();
  bool SuffixFollows() const;
  void SkipSuffixes();
  void Reduce();
  LuaValue Apply(Symbol symbol, const LuaValue& a, const LuaValue& b);
  std::optional<bool> Equals(const LuaValue& a, const LuaValue& b);
  bool Charge(size_t bytes);

  LuaLexer& lexer_;
  const LuaNames& names_;
  size_t& budget_;
  Symbol previous_ = Symbol::None;
  std::optional<Token> firstString_;
  std::vector<LuaValue> values_;
  std::vector<Pending> pending_;
};

void Evaluator::Note(const Token& token) {
  if (token.kind == TokenKind::String && !firstString_ && previous_ != Symbol::Equal &&
      previous_ != Symbol::NotEqual) {
    firstString_ = token;
  }
  previous_ = token.symbol;
}

Token Evaluator::Take() {
  Token token = lexer_.Take();
  Note(token);
  return token;
}

// A value that stands alone (not an operator or a parenthesis), with whatever calls or indexes
// follow it; nullopt when the next token cannot start one.
std::optional<LuaValue> Evaluator::Operand() {
  const Token next = lexer_.Peek();
  switch (next.kind) {
    case TokenKind::String:
      Take();
      return LuaValue::Of(lexer_.StringValue(next));
    case TokenKind::BadString:
      Take();
      return LuaValue();
    case TokenKind::Number: {
      Take();
      std::optional<double> number = lexer_.NumberValue(next);
      return number ? LuaValue::Of(*number) : LuaValue();
    }
    case TokenKind::Name: {
      Take();
      auto found = names_.find(std::string(lexer_.TextOf(next)));
      LuaValue value = found == names_.end() ? LuaValue() : found->second;
      if (SuffixFollows()) {
        SkipSuffixes();
        value = LuaValue();
      }
      return value;
    }
    case TokenKind::Symbol:
      break;
    default:
      return std::nullopt;
  }
  switch (next.symbol) {
    case Symbol::Nil:
      Take();
      return LuaValue::OfNil();
    case Symbol::True:
    case Symbol::False:
      Take();
      return LuaValue::Of(next.symbol == Symbol::True);
    case Symbol::Dots:
      Take();
      return LuaValue();
    case Symbol::Function:
    case Symbol::OpenBrace:
      Skip();
      return LuaValue();
    default:
      return std::nullopt;
  }
}

// Whether an index, a method or the arguments of a call come next.
bool Evaluator::SuffixFollows() const {
  const Token& next = lexer_.Peek();
  if (next.kind == TokenKind::String || next.kind == TokenKind::BadString) return true;
  switch (next.symbol) {
    case Symbol::Dot:
    case Symbol::Colon:
    case Symbol::OpenBracket:
    case Symbol::OpenParen:
    case Symbol::OpenBrace:
      return true;
    default:
      return false;
  }
}

void Evaluator::SkipSuffixes() {
  for (;;) {
    const Token& next = lexer_.Peek();
    if (next.kind == TokenKind::String || next.kind == TokenKind::BadString) {
      Take();
      continue;
    }
    switch (next.symbol) {
      case Symbol::Dot:
      case Symbol::Colon:
        Take();
        if (lexer_.Peek().kind == TokenKind::Name) Take();
        continue;
      case Symbol::OpenBracket:
      case Symbol::OpenParen:
      case Symbol::OpenBrace:
        Skip();
        continue;
      default:
        return;
    }
  }
}

bool Evaluator::Charge(size_t bytes) {
  if (bytes > budget_) return false;
  budget_ -= bytes;
  return true;
}

std::optional<bool> Evaluator::Equals(const LuaValue& a, const LuaValue& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Kind::Nil:
      return true;
    case Kind::Boolean:
      return a.boolean == b.boolean;
    case Kind::Number:
      return a.number == b.number;
    case Kind::String:
      if (a.string == b.string) return true;
      if (!Charge(std::min(a.string->size(), b.string->size()))) return std::nullopt;
      return *a.string == *b.string;
    default:
      return std::nullopt;
  }
}

LuaValue Evaluator::Apply(Symbol symbol, const LuaValue& a, const LuaValue& b) {
  switch (symbol) {
    case Symbol::And:
      return !Known(a) ? LuaValue() : Truthy(a) ? b : a;
    case Symbol::Or:
      return !Known(a) ? LuaValue() : Truthy(a) ? a : b;
    case Symbol::Equal:
    case Symbol::NotEqual: {
      if (!Known(a) || !Known(b)) return LuaValue();
      std::optional<bool> equal = Equals(a, b);
      if (!equal) return LuaValue();
      return LuaValue::Of(*equal == (symbol == Symbol::Equal));
    }
    case Symbol::Concat: {
      auto text = [](const LuaValue& value) -> std::optional<std::string> {
        if (value.kind == Kind::String) return *value.string;
        if (value.kind == Kind::Number) return NumberText(value.number);
        return std::nullopt;
      };
      const bool strings = (a.kind == Kind::String || a.kind == Kind::Number) &&
                           (b.kind == Kind::String || b.kind == Kind::Number);
      if (!strings) return LuaValue();
      const size_t size = (a.kind == Kind::String ? a.string->size() : 24) +
                          (b.kind == Kind::String ? b.string->size() : 24);
      if (!Charge(size)) return LuaValue();
      return LuaValue::Of(*text(a) + *text(b));
    }
    default:
      // Arithmetic and ordering are not worked out.
      return LuaValue();
  }
}

void Evaluator::Reduce() {
  const Pending top = pending_.back();
  pending_.pop_back();
  if (top.unary) {
    LuaValue& operand = values_.back();
    const bool negated = top.symbol == Symbol::Not && Known(operand);
    operand = negated ? LuaValue::Of(!Truthy(operand)) : LuaValue();
    return;
  }
  LuaValue right = std::move(values_.back());
  values_.pop_back();
  values_.back() = Apply(top.symbol, values_.back(), right);
}

// Operator precedence with explicit stacks: an operator waits on the stack until one that binds
// less tightly, a closing parenthesis or the end of the expression comes.
Evaluation Evaluator::Run() {
  bool wantOperand = true;
  bool tooDeep = false;
  size_t openParentheses = 0;
  for (;;) {
    const Token& next = lexer_.Peek();
    if (wantOperand) {
      if (pending_.size() >= kMaxPending) {
        tooDeep = true;
        break;
      }
      if (next.kind == TokenKind::Symbol && IsUnary(next.symbol)) {
        pending_.push_back({Take().symbol, true, false});
        continue;
      }
      if (next.symbol == Symbol::OpenParen) {
        Take();
        pending_.push_back({Symbol::OpenParen, false, true});
        ++openParentheses;
        continue;
      }
      std::optional<LuaValue> operand = Operand();
      if (!operand) break;
      values_.push_back(std::move(*operand));
      wantOperand = false;
      continue;
    }
    if (next.symbol == Symbol::CloseParen && openParentheses > 0) {
      Take();
      while (!pending_.back().parenthesis) Reduce();
      pending_.pop_back();
      --openParentheses;
      // A parenthesized expression may be called or indexed like a name.
      if (SuffixFollows()) {
        SkipSuffixes();
        values_.back() = LuaValue();
      }
      continue;
    }
    std::optional<Binary> binary =
        next.kind == TokenKind::Symbol ? BinaryOf(next.symbol) : std::nullopt;
    if (!binary) break;
    if (pending_.size() >= kMaxPending) {
      tooDeep = true;
      break;
    }
    const Symbol symbol = Take().symbol;
    while (!pending_.empty() && !pending_.back().parenthesis) {
      const Pending& top = pending_.back();
      const int right = top.unary ? kUnaryPriority : BinaryOf(top.symbol)->right;
      if (binary->left > right) break;
      Reduce();
    }
    pending_.push_back({symbol, false, false});
    wantOperand = true;
  }

  Evaluation result;
  result.firstString = firstString_;
  // An expression cut short has no value.
  if (tooDeep || wantOperand || openParentheses > 0) return result;
  while (!pending_.empty()) Reduce();
  result.value = std::move(values_.back());
  return result;
}

}  // namespace

bool IsBinaryOperator(Symbol symbol) {
  return BinaryOf(symbol).has_value();
}

Evaluation EvaluateExpression(LuaLexer& lexer, const LuaNames& names, size_t& budget) {
  return Evaluator(lexer, names, budget).Run();
}
