#include "app/server_running.h"

Text ServerRunningNotice(const ProgramState& state) {
  if (!state.runningShards || state.runningShards(state.folders.serverRoot).empty()) return Text();
  return "服务器正在运行：这里的修改要在服务器停止后重新生成才会生效。";
}
