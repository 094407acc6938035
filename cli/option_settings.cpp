/*
 * Lays the --option settings over the form's mod options. Each setting goes from row number to
 * mod, then from words to an option's name and value, and last into that mod's entry in the form.
 * The rows' options must have been read and the ticks must already stand in form.modKeys, or a
 * setting is refused. Settings are applied in the order given, and the first error ends the work
 * with the earlier ones already in the form.
 */
#include "cli/option_settings.h"

#include <algorithm>

#include "cli/choice_words.h"
#include "cli/shown_text.h"
#include "cluster/mod_option_values.h"
#include "cluster/remembered_options.h"
#include "lua/lua_record.h"
#include "mods/mod_option_choices.h"

namespace {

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
  const OptionWorded worded = OptionOfWords(ModOptionChoices(mod->options, LuaData()),
                                            setting.nameAndValue, shown, "description");
  if (!worded.data) return worded.error;
  if (!Ticked(form, mod->key)) {
    // The game reads the options of enabled mods only; an option of an unticked mod would be
    // dropped without a word.
    return shown + " is not ticked, so its options would not be written; tick it with --mod " +
           IntToText(setting.row) + " (with --mod, the ticks are the rows given)";
  }
  // try_emplace puts in the remembered values only for the mod's first setting. With 2:a=1 and
  // then 2:b=3, the second finds the entry that already holds a and adds b to it.
  auto [values, added] =
      form.modOptions.try_emplace(mod->key, RememberedOptionValues(overrides, *mod));
  values->second = WithField(std::move(values->second), LuaData::String(worded.name), *worded.data);
  return Text();
}

}  // namespace

const ListedMod* RowNumbered(const std::vector<ListedMod>& rows, int number) {
  // Tested before the cast below, where a number of 0 would wrap to a huge index.
  if (number < 1 || number > static_cast<int>(rows.size())) return nullptr;
  // The pointer leads into the vector, so it holds only while the rows are neither resized nor
  // destroyed.
  return &rows[static_cast<size_t>(number - 1)];
}

Text NoRowError(int number) {
  return "there is no mod row " + IntToText(number) + "; the mods command lists the rows";
}

Text ModRowShown(int number, const ListedMod& mod) {
  return "mod row " + IntToText(number) + " (" + OnOneLine(mod.name) + ")";
}

Text SetModOptions(const std::vector<OptionSetting>& settings, const std::vector<ListedMod>& rows,
                   const LuaData& overrides, ClusterForm& form) {
  for (const OptionSetting& setting : settings) {
    if (Text error = SetModOption(setting, rows, overrides, form); !error.empty()) {
      // The setting is put together again from its row and the rest, so the message shows which of
      // several --option values was wrong.
      return "--option " + InQuotes(IntToText(setting.row) + ":" + setting.nameAndValue) + ": " +
             error;
    }
  }
  return Text();
}
