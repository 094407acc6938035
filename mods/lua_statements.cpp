#include "mods/lua_statements.h"

#include "mods/lua_constants.h"

namespace {

const std::string_view kFlagName = "all_clients_require_mod";
const std::string_view kNameName = "name";

// A name right after one of these is a field, a local, a later target of a list or a loop
// variable, never the start of an assignment to a global.
bool EndsStatementStart(Symbol previous) {
  switch (previous) {
    case Symbol::Dot:
    case Symbol::Colon:
    case Symbol::Local:
    case Symbol::Comma:
    case Symbol::For:
      return true;
    default:
      return false;
  }
}

// Whether the value that starts at the next token is the word true alone.
bool ValueIsTrue(LuaLexer& lexer) {
  if (lexer.Peek().symbol != Symbol::True) return false;
  lexer.Take();
  return !IsBinaryOperator(lexer.Peek().symbol);
}

std::string NameOf(const LuaLexer& lexer, const Evaluation& evaluation) {
  const LuaValue& value = evaluation.value;
  switch (value.kind) {
    case LuaValue::Kind::String:
      return *value.string;
    case LuaValue::Kind::Number:
      return NumberText(value.number);
    case LuaValue::Kind::Unknown:
      return evaluation.firstString ? lexer.StringValue(*evaluation.firstString) : std::string();
    default:
      return std::string();
  }
}

}  // namespace

ModDeclarations ReadModDeclarations(const ModSource& source) {
  ModDeclarations declared;
  LuaLexer lexer(source.text, source.doubleByte);
  LuaNames names;
  names["locale"] = LuaValue::Of(std::string("zhr"));
  names["folder_name"] = LuaValue::Of(source.folderName);
  // Concatenations and comparisons may touch a few times the file's bytes, and no more.
  size_t budget = 4 * source.text.size() + 4096;
  bool flagKnown = false;
  bool nameKnown = !source.wantName;
  Symbol previous = Symbol::None;

  while (!(flagKnown && nameKnown)) {
    const Token& next = lexer.Peek();
    if (next.kind == TokenKind::End) break;
    if (OpensGroup(next)) {
      // Nothing inside a bracket, a table or a function body decides; the blocks of if, do and
      // repeat at the top are walked like the top.
      if (next.symbol == Symbol::If || next.symbol == Symbol::Do || next.symbol == Symbol::Repeat) {
        previous = lexer.Take().symbol;
        continue;
      }
      SkipGroup(lexer, [&](const Token& token) { previous = token.symbol; });
      continue;
    }
    const Token token = lexer.Take();
    const bool assignment = token.kind == TokenKind::Name && !EndsStatementStart(previous) &&
                            lexer.Peek().symbol == Symbol::Assign;
    previous = token.symbol;
    if (!assignment) continue;
    lexer.Take();
    previous = Symbol::None;

    const std::string_view key = lexer.TextOf(token);
    if (key == kFlagName && !flagKnown) {
      flagKnown = true;
      declared.allClientsRequireMod = ValueIsTrue(lexer);
      if (!declared.allClientsRequireMod) break;
      continue;
    }
    // Earlier globals count only until the name is known.
    if (nameKnown) continue;
    Evaluation evaluation = EvaluateExpression(lexer, names, budget);
    if (key == kNameName) {
      nameKnown = true;
      declared.name = NameOf(lexer, evaluation);
    } else {
      names[std::string(key)] = std::move(evaluation.value);
    }
  }
  return declared;
}
