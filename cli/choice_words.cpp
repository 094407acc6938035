#include "cli/choice_words.h"

#include "lua/lua_literal.h"

ChoiceWorded ChoiceOfWords(const std::vector<ChoiceWords>& choices, const Text& value) {
  for (const ChoiceWords& choice : choices) {
    if (LuaLiteral(*choice.data) == value) return {choice.data, false};
  }
  ChoiceWorded named;
  for (const ChoiceWords& choice : choices) {
    const bool bare = choice.data->kind == LuaData::Kind::String && choice.data->string == value;
    if (!bare && choice.label != value) continue;
    // Options of one name may offer the same value twice: that is still one value.
    if (named.data != nullptr && !(*named.data == *choice.data)) return {nullptr, true};
    named.data = choice.data;
  }
  return named;
}
