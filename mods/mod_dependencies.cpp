#include "mods/mod_dependencies.h"

#include <algorithm>

namespace {

bool Has(const std::vector<Text>& texts, const Text& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

std::vector<ModDependency> DependenciesOf(const LuaData& value, Text& problem) {
  std::vector<ModDependency> dependencies;
  if (value.IsNil()) return dependencies;
  if (value.kind != LuaData::Kind::Table) {
    problem = "mod_dependencies 不是列表";
    return dependencies;
  }
  const std::vector<const LuaData*> items = value.Sequence();
  for (size_t i = 0; i < items.size(); ++i) {
    const LuaData& item = *items[i];
    ModDependency dependency;
    if (item.kind == LuaData::Kind::Table) {
      for (const LuaField& field : item.fields) {
        if (field.key.kind != LuaData::Kind::String) continue;
        if (field.key.string == "workshop") {
          if (field.value.kind == LuaData::Kind::String) dependency.workshop = field.value.string;
        } else if (field.value.kind == LuaData::Kind::Boolean) {
          (field.value.boolean ? dependency.names : dependency.folders).push_back(field.key.string);
        }
      }
      std::sort(dependency.folders.begin(), dependency.folders.end());
      std::sort(dependency.names.begin(), dependency.names.end());
    }
    if (dependency.workshop.empty() && dependency.folders.empty() && dependency.names.empty()) {
      if (problem.empty())
        problem = "mod_dependencies 的第 " + IntToText(static_cast<int>(i) + 1) + " 项没有指明模组";
      continue;
    }
    dependencies.push_back(std::move(dependency));
  }
  return dependencies;
}

std::optional<size_t> InstalledDependency(const std::vector<ListedMod>& mods,
                                          const ModDependency& dependency) {
  const auto find = [&mods](const auto& matches) -> std::optional<size_t> {
    for (size_t i = 0; i < mods.size(); ++i) {
      if (mods[i].refusal.empty() && matches(mods[i])) return i;
    }
    return std::nullopt;
  };
  if (!dependency.workshop.empty()) {
    if (auto found = find([&](const ListedMod& mod) { return mod.key == dependency.workshop; })) {
      return found;
    }
  }
  if (auto found = find([&](const ListedMod& mod) { return Has(dependency.folders, mod.key); })) {
    return found;
  }
  return find([&](const ListedMod& mod) { return Has(dependency.names, mod.name); });
}

Text DependencyLabel(const ModDependency& dependency) {
  if (!dependency.workshop.empty()) return dependency.workshop;
  if (!dependency.folders.empty()) return dependency.folders.front();
  return dependency.names.empty() ? Text() : dependency.names.front();
}

Text DependencyNotice(const std::vector<ListedMod>& mods, const std::vector<Text>& keys,
                      const TickedWithDependencies& ticked) {
  Text notice;
  const auto line = [&notice](const Text& text) {
    notice += (notice.empty() ? "" : "\r\n") + text;
  };
  if (!ticked.added.empty()) {
    Text names;
    for (const ListedMod& mod : mods) {
      if (Has(ticked.added, mod.key)) names += (names.empty() ? "" : "、") + mod.name;
    }
    line("同时勾选了所需的模组：" + names);
  }
  if (!ticked.missing.empty()) {
    line("以下模组所需的模组没有安装，服务器启动时可能无法加载它们（存档照常生成）：");
    for (const Text& missing : ticked.missing) line(missing);
  }
  for (const ListedMod& mod : mods) {
    if (Has(keys, mod.key) && !mod.dependencyProblem.empty()) {
      line("“" + mod.name + "”的 " + mod.dependencyProblem + "，无法得知它需要哪些模组。");
    }
  }
  return notice;
}

TickedWithDependencies TickDependencies(const std::vector<ListedMod>& mods,
                                        std::vector<Text>& keys) {
  TickedWithDependencies result;
  // keys grows while it is walked: each added mod's own dependencies come in turn, and a key
  // already there is never added again, so a cycle ends.
  for (size_t k = 0; k < keys.size(); ++k) {
    const auto mod = std::find_if(mods.begin(), mods.end(),
                                  [&](const ListedMod& listed) { return listed.key == keys[k]; });
    if (mod == mods.end()) continue;
    for (const ModDependency& dependency : mod->dependencies) {
      const std::optional<size_t> installed = InstalledDependency(mods, dependency);
      if (!installed) {
        result.missing.push_back(mod->name + "：" + DependencyLabel(dependency));
        continue;
      }
      const Text& key = mods[*installed].key;
      if (Has(keys, key)) continue;
      keys.push_back(key);
      result.added.push_back(key);
    }
  }
  return result;
}
