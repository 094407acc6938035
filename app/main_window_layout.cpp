#include "app/main_window_layout.h"

namespace {

ControlLayout Label(const Text& name, int left, int top, const Text& text) {
  return {name, ControlKind::Label, "", left, top, 72, 24, text, {}, {}, -1, false, true, false};
}

ControlLayout Edit(const Text& name, int top) {
  return {name, ControlKind::EditBox, "", 80, top, 120, 24, "", {}, {}, -1, false, true, false};
}

ControlLayout Radio(const Text& name, int left, int top, const Text& text, bool checked,
                    bool enabled) {
  return {name, ControlKind::RadioButton, kModeFrame, left, top, 72, 16, text, {}, {}, -1,
          checked, enabled, true};
}

}  // namespace

const WindowLayout& MainWindowLayout() {
  static const WindowLayout layout{
      "Tamberlode",
      397,
      323,
      392,
      296,
      {
          Label("标签1", 8, 8, "管理员票据："),
          Label("标签3", 8, 40, "服务器名称："),
          Label("标签4", 8, 72, "服务器描述："),
          Label("标签5", 8, 104, "服务器密码："),
          Edit(kTokenEdit, 8),
          Edit(kNameEdit, 40),
          Edit(kDescriptionEdit, 72),
          Edit(kPasswordEdit, 104),
          {kModList, ControlKind::ListView, "", 8, 136, 376, 152, "", {"序号", "名称", "路径"},
           {40, 100, 236}, -1, false, true, true},
          Label("标签2", 208, 8, "服务器人数："),
          // A drop-down list is created with the height of its opened list.
          {kPlayersCombo, ControlKind::DropDownList, "", 280, 10, 56, 160, "",
           {"6", "12", "24", "36", "48", "64"}, {}, 1, false, true, true},
          {kPvpCheck, ControlKind::CheckBox, "", 208, 40, 80, 24, "玩家对战", {}, {}, -1, false,
           true, true},
          {kConsoleCheck, ControlKind::CheckBox, "", 304, 40, 80, 24, "允许指令", {}, {}, -1,
           false, true, true},
          {kModeFrame, ControlKind::Frame, "", 208, 72, 176, 56, "", {}, {}, -1, false, true,
           false},
          Radio(kSurvivalRadio, 8, 8, "生存模式", true, true),
          Radio(kEndlessRadio, 8, 32, "无尽模式", false, true),
          Radio(kWildernessRadio, 96, 8, "荒野模式", false, true),
          Radio(kOtherModeRadio, 96, 32, "其他模式", false, false),
          {kGenerateButton, ControlKind::Button, "", 344, 8, 40, 24, "完成", {}, {}, -1, false,
           true, false},
      }};
  return layout;
}
