# Sourced by the picture scripts: a modinfo.lua of a mod with many options, as large mods write
# them (sections, Chinese labels, hover texts, helper functions and loops).

# options_mod: writes the file to standard output (UTF-8).
options_mod() {
  cat <<'LUA'
name = "全球定位 Global Positions"
all_clients_require_mod = true
local function Toggle(name, label, hover, default)
  return { name = name, label = label, hover = hover, default = default,
           options = { {description = "开启", data = true, hover = "启用这一项"},
                       {description = "关闭", data = false, hover = "停用这一项"} } }
end
local function Header(title) return { name = "", label = title, options = {{description = "", data = 0}}, default = 0 } end
local function Range(name, label, default)
  local choices = {}
  for value = 0, 100, 10 do choices[#choices + 1] = {description = value .. " 格", data = value} end
  return { name = name, label = label, hover = "地图上显示的范围", options = choices, default = default }
end
configuration_options = {
  Header("地图与指示"),
  Toggle("show_players", "显示玩家位置", "在地图上显示所有玩家的位置", true),
  Toggle("show_fires", "显示营火", "营火和篝火显示在地图上", true),
  Range("range", "显示范围", 30),
  Toggle("Draw over FoW", "在战争迷雾上绘制", "不探索也能看到标记", false),
  Header("分享"),
  Toggle("share_minimap", "共享小地图", "队友之间共享探索过的区域", true),
  Toggle("share_pings", "共享标记", "在地图上放置的标记对所有人可见", true),
  { name = "lang", label = "语言", hover = "界面与提示所用的语言",
    options = { {description = "简体中文", data = "zh"}, {description = "English", data = "en"},
                {description = "跟随游戏", data = "auto"} }, default = "auto" },
}
for i = 1, 24 do
  configuration_options[#configuration_options + 1] =
    Toggle("extra_" .. i, "附加选项 " .. i, "第 " .. i .. " 个附加选项", i % 2 == 0)
end
LUA
}
