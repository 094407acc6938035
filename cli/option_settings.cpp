#include "cli/option_settings.h"

#include <algorithm>

#include "cli/choice_words.h"
#include "cli/shown_text.h"
#include "cluster/mod_option_values.h"
#include "cluster/remembered_options.h"
#include "lua/lua_literal.h"

namespace {

bool HasOption(const ListedMod& mod, const Text& name) {
  return std::any_of(mod.options.begin(), mod.options.end(),
                     [&](const ModOption& option) { return option.name == name; });
}

Text OptionNames(const ListedMod& mod) {
  std::vector<Text> names;
  for (const ModOption& option : mod.options) {
    if (std::find(names.begin(), names.end(), option.name) == names.end()) {
      names.push_back(option.name);
    }
  }
  Text listed;
  for (const Text& name : names) listed += (listed.empty() ? "" : ", ") + InQuotes(name);
  return listed;
}

// A choice as the options command prints it: its data as a Lua literal, "=", its description.
Text ChoiceShown(const ModOptionChoice& choice) {
  return LuaLiteral(choice.data) + "=" + OnOneLine(choice.description);
}

Text Choices(const ModOption& option) {
  Text listed;
  for (const ModOptionChoice& choice : option.choices) {
    listed += (listed.empty() ? "" : ", ") + ChoiceShown(choice);
  }
  return listed;
}

// The data of the choice the value names (see ChoiceWorded); options of one name share a value,
// so the choices of each of them count.
ChoiceWorded ChoiceNamed(const ListedMod& mod, const Text& name, const Text& value) {
  std::vector<ChoiceWords> choices;
  for (const ModOption& option : mod.options) {
    if (option.name != name) continue;
    for (const ModOptionChoice& choice : option.choices) {
      choices.push_back({&choice.data, choice.description});
    }
  }
  return ChoiceOfWords(choices, value);
}

bool Ticked(const ClusterForm& form, const Text& folder) {
  return std::find(form.modKeys.begin(), form.modKeys.end(), folder) != form.modKeys.end();
}

// The error of one setting; empty when it is set.
Text SetModOption(const OptionSetting& setting, const std::vector<ListedMod>& rows,
                  const LuaData& overrides, ClusterForm& form) {
  const ListedMod* mod = RowNumbered(rows, setting.row);
  if (mod == nullptr) return NoRowError(setting.row);
  const Text shown = ModRowShown(setting.row, *mod);
  if (mod->options.empty()) return shown + " has no options";
  // The name ends at the first "=" that ends one of the mod's option names.
  const Text& text = setting.nameAndValue;
  size_t equals = text.find('=');
  for (size_t at = equals; at != Text::npos; at = text.find('=', at + 1)) {
    if (HasOption(*mod, text.substr(0, at))) {
      equals = at;
      break;
    }
  }
  const Text name = text.substr(0, equals);
  const Text value = text.substr(equals + 1);
  if (!HasOption(*mod, name)) {
    return shown + " has no option " + InQuotes(name) + "; its options are " + OptionNames(*mod);
  }
  const ChoiceWorded chosen = ChoiceNamed(*mod, name, value);
  if (chosen.data == nullptr) {
    const auto option = std::find_if(mod->options.begin(), mod->options.end(),
                                     [&](const ModOption& o) { return o.name == name; });
    return InQuotes(value) + (chosen.several ? " could be more than one value" : " is no value") +
           " of option " + InQuotes(name) + " of " + shown +
           "; its values (data=description) are " + Choices(*option);
  }
  const LuaData* data = chosen.data;
  if (!Ticked(form, mod->key)) {
    // The game reads the options of enabled mods only; an option of an unticked mod would be
    // dropped without a word.
    return shown + " is not ticked, so its options would not be written; tick it with --mod " +
           IntToText(setting.row) + " (with --mod, the ticks are the rows given)";
  }
  auto [values, added] =
      form.modOptions.try_emplace(mod->key, RememberedOptionValues(overrides, *mod));
  values->second = WithField(std::move(values->second), LuaData::String(name), *data);
  return Text();
}

}  // namespace

const ListedMod* RowNumbered(const std::vector<ListedMod>& rows, int number) {
  if (number < 1 || number > static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(number - 1)];
}

Text NoRowError(int number) {
  return "there is no mod row " + IntToText(number) + "; the mods command lists the rows";
}

Text ModRowShown(int number, const ListedMod& mod) {
  return "mod row " + IntToText(number) + " (" + OnOneLine(mod.name) + ")";
}

Text OptionLines(const ListedMod& mod, const LuaData& values) {
  Text lines;
  for (const ModOption& option : mod.options) {
    lines += OnOneLine(option.name) + "\t" + OnOneLine(option.label) + "\t" +
             LuaLiteral(values.Field(option.name)) + "\t" + LuaLiteral(option.defaultValue);
    // Appended piece by piece: GCC 12 warns falsely about a literal plus a temporary string here.
    for (const ModOptionChoice& choice : option.choices) {
      lines += '\t';
      lines += ChoiceShown(choice);
    }
    lines += "\n";
  }
  return lines;
}

Text SetModOptions(const std::vector<OptionSetting>& settings, const std::vector<ListedMod>& rows,
                   const LuaData& overrides, ClusterForm& form) {
  for (const OptionSetting& setting : settings) {
    if (Text error = SetModOption(setting, rows, overrides, form); !error.empty()) {
      return "--option " + InQuotes(IntToText(setting.row) + ":" + setting.nameAndValue) + ": " +
             error;
    }
  }
  return Text();
}
