// The main window: one table of its controls, which every window backend walks.
#pragma once

#include "ui/window_system.h"

// Control names used by the app code.
inline const Text kTokenEdit = "编辑框1";
inline const Text kNameEdit = "编辑框2";
inline const Text kDescriptionEdit = "编辑框3";
inline const Text kPasswordEdit = "编辑框4";
inline const Text kModList = "超级列表框1";
inline const Text kPlayersCombo = "组合框1";
inline const Text kPvpCheck = "选择框1";
inline const Text kConsoleCheck = "选择框2";
inline const Text kModeFrame = "外形框1";
inline const Text kSurvivalRadio = "生存模式";
inline const Text kEndlessRadio = "无尽模式";
inline const Text kWildernessRadio = "荒野模式";
inline const Text kOtherModeRadio = "单选框4";
inline const Text kGenerateButton = "生成存档";
inline const Text kOptionsButton = "模组设置";
inline const Text kPlayersButton = "玩家名单";
inline const Text kServerOnlyCheck = "选择框3";
inline const Text kModStatus = "标签6";
inline const Text kWorldButton = "世界设置";
inline const Text kServerModsSetupCheck = "选择框4";
inline const Text kLogButton = "服务器日志";

// The columns of the mod list.
enum ModListColumn { kNumberColumn, kNameColumn, kKindColumn, kServerCopyColumn, kPathColumn };

const WindowLayout& MainWindowLayout();
