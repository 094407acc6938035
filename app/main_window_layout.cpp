#include "app/main_window_layout.h"

#include "cluster/cluster_texts.h"
#include "ui/window_system.h"

namespace {

ControlLayout Label(const Text& name, int left, int top, const Text& text) {
  return {.name = name,
          .kind = ControlKind::Label,
          .left = left,
          .top = top,
          .width = 72,
          .height = 24,
          .text = text};
}

ControlLayout Edit(const Text& name, int top) {
  return {.name = name,
          .kind = ControlKind::EditBox,
          .left = 80,
          .top = top,
          .width = 120,
          .height = 24};
}

ControlLayout Radio(const Text& name, int left, int top, const Text& text, bool checked,
                    bool enabled) {
  return {.name = name,
          .kind = ControlKind::RadioButton,
          .parent = kModeFrame,
          .left = left,
          .top = top,
          .width = 72,
          .height = 16,
          .text = text,
          .checked = checked,
          .enabled = enabled,
          .tabStop = true};
}

}  // namespace

const WindowLayout& MainWindowLayout() {
  static const WindowLayout layout{
      .title = "Tamberlode",
      .outerWidth = 397,
      .outerHeight = 387,
      .clientWidth = 392,
      .clientHeight = 360,
      .controls = {
          Label("标签1", 8, 8, "管理员票据："),
          Label("标签3", 8, 40, "服务器名称："),
          Label("标签4", 8, 72, "服务器描述："),
          Label("标签5", 8, 104, "服务器密码："),
          Edit(kTokenEdit, 8),
          Edit(kNameEdit, 40),
          Edit(kDescriptionEdit, 72),
          Edit(kPasswordEdit, 104),
          // The list takes the room the window gains.
          {.name = kModList,
           .kind = ControlKind::ListView,
           .left = 8,
           .top = 136,
           .width = 376,
           .height = 122,
           .items = {"序号", "名称", "类型", "服务器副本", "路径"},
           .columnWidths = {40, 100, 56, 72, 108},
           .tabStop = true,
           .anchors = kAnchorLeft | kAnchorTop | kAnchorRight | kAnchorBottom},
          Label("标签2", 208, 8, "服务器人数："),
          // A drop-down list is created with the height of its opened list.
          {.name = kPlayersCombo,
           .kind = ControlKind::DropDownList,
           .left = 280,
           .top = 10,
           .width = 56,
           .height = 160,
           .items = PlayerCountItems(),
           .selected = 1,
           .tabStop = true},
          {.name = kPvpCheck,
           .kind = ControlKind::CheckBox,
           .left = 208,
           .top = 40,
           .width = 80,
           .height = 24,
           .text = "玩家对战",
           .tabStop = true},
          {.name = kConsoleCheck,
           .kind = ControlKind::CheckBox,
           .left = 304,
           .top = 40,
           .width = 80,
           .height = 24,
           .text = "允许指令",
           .tabStop = true},
          {.name = kModeFrame,
           .kind = ControlKind::Frame,
           .left = 208,
           .top = 72,
           .width = 176,
           .height = 56},
          Radio(kSurvivalRadio, 8, 8, "生存模式", true, true),
          Radio(kEndlessRadio, 8, 32, "无尽模式", false, true),
          Radio(kWildernessRadio, 96, 8, "荒野模式", false, true),
          Radio(kOtherModeRadio, 96, 32, "其他模式", false, false),
          {.name = kGenerateButton,
           .kind = ControlKind::Button,
           .left = 344,
           .top = 8,
           .width = 40,
           .height = 24,
           .text = "完成"},
          // The options of the mod selected in the list (as a double-click on its row opens them).
          {.name = kOptionsButton,
           .kind = ControlKind::Button,
           .left = 8,
           .top = 264,
           .width = 96,
           .height = 24,
           .text = "模组设置…",
           .tabStop = true,
           .anchors = kAnchorLeft | kAnchorBottom},
          // Mods only the server runs are listed too when it is on (or when one of them is
          // ticked).
          {.name = kServerOnlyCheck,
           .kind = ControlKind::CheckBox,
           .left = 112,
           .top = 264,
           .width = 136,
           .height = 24,
           .text = "显示仅服务器模组",
           .tabStop = true,
           .anchors = kAnchorLeft | kAnchorBottom},
          // The world's options of both shards.
          {.name = kWorldButton,
           .kind = ControlKind::Button,
           .left = 8,
           .top = 296,
           .width = 96,
           .height = 24,
           .text = "世界设置…",
           .tabStop = true,
           .anchors = kAnchorLeft | kAnchorBottom},
          // Who may play: admins, whitelist and blocklist.
          {.name = kPlayersButton,
           .kind = ControlKind::Button,
           .left = 112,
           .top = 296,
           .width = 96,
           .height = 24,
           .text = "玩家名单…",
           .tabStop = true,
           .anchors = kAnchorLeft | kAnchorBottom},
          // What the server's logs say of its last run.
          {.name = kLogButton,
           .kind = ControlKind::Button,
           .left = 216,
           .top = 296,
           .width = 96,
           .height = 24,
           .text = "服务器日志…",
           .tabStop = true,
           .anchors = kAnchorLeft | kAnchorBottom},
          // Whether the Steam edition's server downloads and updates the ticked Workshop mods
          // itself, through its dedicated_server_mods_setup.lua.
          {.name = kServerModsSetupCheck,
           .kind = ControlKind::CheckBox,
           .left = 8,
           .top = 328,
           .width = 376,
           .height = 24,
           .text = "让服务器自动下载和更新创意工坊模组",
           .tabStop = true,
           .anchors = kAnchorLeft | kAnchorBottom},
          // What the list is doing while the mods are read.
          {.name = kModStatus,
           .kind = ControlKind::Label,
           .left = 256,
           .top = 264,
           .width = 128,
           .height = 24,
           .anchors = kAnchorLeft | kAnchorBottom},
      }};
  return layout;
}
