#include "cli/world_settings.h"

#include "cli/choice_words.h"
#include "cli/shown_text.h"
#include "cluster/mod_option_values.h"
#include "lua/lua_record.h"
#include "world/world_option_choices.h"

namespace {

const char* ShardWord(WorldShard shard) {
  return shard == WorldShard::Master ? "master" : "caves";
}

Text SetWorldValue(const WorldSetting& setting, const WorldOptions& options, ClusterForm& form) {
  const OptionWorded worded =
      OptionOfWords(WorldOptionChoices(ShardOptions(options, setting.shard), LuaData(), LuaData()),
                    setting.nameAndValue, ShardWord(setting.shard), "label");
  if (!worded.data) return worded.error;
  LuaData& values = setting.shard == WorldShard::Master ? form.masterWorld : form.cavesWorld;
  if (values.IsNil()) values = LuaData::Table({});
  values = WithField(std::move(values), LuaData::String(worded.name), *worded.data);
  return Text();
}

}  // namespace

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
