#include "cli/world_settings.h"

#include "cli/choice_words.h"
#include "cli/shown_text.h"
#include "cluster/mod_option_values.h"
#include "lua/lua_literal.h"

namespace {

const char* ShardWord(WorldShard shard) {
  return shard == WorldShard::Master ? "master" : "caves";
}

Text ChoiceShown(const WorldChoice& choice) {
  return LuaLiteral(choice.data) + "=" + OnOneLine(choice.label);
}

ChoiceWorded ChoiceNamed(const WorldOption& option, const Text& value) {
  std::vector<ChoiceWords> choices;
  for (const WorldChoice& choice : option.choices) choices.push_back({&choice.data, choice.label});
  return ChoiceOfWords(choices, value);
}

Text SetWorldValue(const WorldSetting& setting, const WorldOptions& options, ClusterForm& form) {
  const std::vector<WorldOption>& shardOptions = ShardOptions(options, setting.shard);
  const size_t equals = setting.nameAndValue.find('=');
  const Text name = setting.nameAndValue.substr(0, equals);
  const Text value = setting.nameAndValue.substr(equals + 1);
  const WorldOption* option = FindWorldOption(shardOptions, name);
  if (option == nullptr) {
    Text names;
    for (const WorldOption& each : shardOptions) {
      names += (names.empty() ? "" : ", ") + InQuotes(each.name);
    }
    return Text(ShardWord(setting.shard)) + " has no option " + InQuotes(name) +
           "; its options are " + names;
  }
  const ChoiceWorded chosen = ChoiceNamed(*option, value);
  if (chosen.data == nullptr) {
    Text choices;
    for (const WorldChoice& choice : option->choices) {
      choices += (choices.empty() ? "" : ", ") + ChoiceShown(choice);
    }
    return InQuotes(value) + (chosen.several ? " could be more than one value" : " is no value") +
           " of option " + InQuotes(name) + " of " + ShardWord(setting.shard) +
           "; its values (data=label) are " + choices;
  }
  const LuaData* data = chosen.data;
  LuaData& values = setting.shard == WorldShard::Master ? form.masterWorld : form.cavesWorld;
  if (values.IsNil()) values = LuaData::Table({});
  values = WithField(std::move(values), LuaData::String(name), *data);
  return Text();
}

}  // namespace

Text WorldLines(const std::vector<WorldOption>& options, const RememberedWorld& world) {
  Text lines;
  for (const WorldOption& option : options) {
    lines += OnOneLine(option.name) + "\t" + OnOneLine(option.label) + "\t" +
             (option.kind == WorldOptionKind::Worldgen ? "worldgen" : "settings") + "\t" +
             OnOneLine(option.group) + "\t" + LuaLiteral(world.opening.Field(option.name)) + "\t" +
             LuaLiteral(world.defaults.Field(option.name));
    for (const WorldChoice& choice : option.choices) {
      lines += '\t';
      lines += ChoiceShown(choice);
    }
    lines += "\n";
  }
  return lines;
}

Text SetWorldValues(const std::vector<WorldSetting>& settings, const WorldOptions& options,
                    ClusterForm& form) {
  for (const WorldSetting& setting : settings) {
    if (Text error = SetWorldValue(setting, options, form); !error.empty()) {
      return "--world " + InQuotes(Text(ShardWord(setting.shard)) + ":" + setting.nameAndValue) +
             ": " + error;
    }
  }
  return Text();
}
