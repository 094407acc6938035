#include "cluster/remembered_options.h"

#include "cluster/cluster_texts.h"
#include "cluster/mod_option_values.h"

LuaData RememberedOptionValues(const LuaData& overrides, const ListedMod& mod) {
  const LuaData key = OverridesKeyOf(overrides, mod.key);
  const LuaData& configured =
      key.IsNil() ? key : overrides.Field(key).Field("configuration_options");
  return CurrentOptionValues(mod.options, configured);
}
