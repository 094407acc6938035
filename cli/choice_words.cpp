#include "cli/choice_words.h"

#include <algorithm>
#include <vector>

#include "cli/shown_text.h"
#include "lua/lua_literal.h"

namespace {

bool HasOption(const OptionsWithChoices& options, const Text& name) {
  return std::any_of(options.options.begin(), options.options.end(),
                     [&](const OptionWithChoices& option) { return option.name == name; });
}

Text OptionNames(const OptionsWithChoices& options) {
  std::vector<Text> names;
  for (const OptionWithChoices& option : options.options) {
    if (std::find(names.begin(), names.end(), option.name) == names.end()) {
      names.push_back(option.name);
    }
  }
  Text listed;
  for (const Text& name : names) listed += (listed.empty() ? "" : ", ") + InQuotes(name);
  return listed;
}

// A choice as the commands print it: its data as a Lua literal, "=", its label.
Text ChoiceShown(const OptionChoice& choice) {
  return LuaLiteral(choice.data) + "=" + OnOneLine(choice.label);
}

Text Choices(const OptionWithChoices& option) {
  Text listed;
  for (const OptionChoice& choice : option.choices) {
    listed += (listed.empty() ? "" : ", ") + ChoiceShown(choice);
  }
  return listed;
}

struct ChoiceWorded {
  const LuaData* data = nullptr;  // none when the value names no choice, or several
  bool several = false;           // it could be more than one
};

ChoiceWorded ChoiceOfWords(const OptionsWithChoices& options, const Text& name, const Text& value) {
  std::vector<const OptionChoice*> choices;
  for (const OptionWithChoices& option : options.options) {
    if (option.name != name) continue;
    for (const OptionChoice& choice : option.choices) choices.push_back(&choice);
  }
  for (const OptionChoice* choice : choices) {
    if (LuaLiteral(choice->data) == value) return {&choice->data, false};
  }
  ChoiceWorded named;
  for (const OptionChoice* choice : choices) {
    const bool bare = choice->data.kind == LuaData::Kind::String && choice->data.string == value;
    if (!bare && choice->label != value) continue;
    // Options of one name may offer the same value twice: that is still one value.
    if (named.data != nullptr && !(*named.data == choice->data)) return {nullptr, true};
    named.data = &choice->data;
  }
  return named;
}

}  // namespace

Text OptionLines(const OptionsWithChoices& options) {
  Text lines;
  for (const OptionWithChoices& option : options.options) {
    lines += OnOneLine(option.name) + "\t" + OnOneLine(option.label);
    // Appended piece by piece: GCC 12 warns falsely about a literal plus a temporary string here.
    for (const Text& facet : option.facets) {
      lines += '\t';
      lines += OnOneLine(facet);
    }
    lines += "\t" + LuaLiteral(option.current) + "\t" + LuaLiteral(option.defaultValue);
    for (const OptionChoice& choice : option.choices) {
      lines += '\t';
      lines += ChoiceShown(choice);
    }
    lines += "\n";
  }
  return lines;
}

OptionWorded OptionOfWords(const OptionsWithChoices& options, const Text& nameAndValue,
                           const Text& owner, const Text& labelWord) {
  const Text& text = nameAndValue;
  size_t equals = text.find('=');
  for (size_t at = equals; at != Text::npos; at = text.find('=', at + 1)) {
    if (HasOption(options, text.substr(0, at))) {
      equals = at;
      break;
    }
  }
  OptionWorded worded;
  worded.name = text.substr(0, equals);
  const Text value = text.substr(equals + 1);
  if (!HasOption(options, worded.name)) {
    worded.error = owner + " has no option " + InQuotes(worded.name) + "; its options are " +
                   OptionNames(options);
    return worded;
  }
  const ChoiceWorded chosen = ChoiceOfWords(options, worded.name, value);
  if (chosen.data == nullptr) {
    const auto option =
        std::find_if(options.options.begin(), options.options.end(),
                     [&](const OptionWithChoices& each) { return each.name == worded.name; });
    worded.error = InQuotes(value) +
                   (chosen.several ? " could be more than one value" : " is no value") +
                   " of option " + InQuotes(worded.name) + " of " + owner +
                   "; its values (data=" + labelWord + ") are " + Choices(*option);
    return worded;
  }
  worded.data = *chosen.data;
  return worded;
}
