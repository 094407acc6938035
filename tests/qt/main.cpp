// The widget tests run against one application object for the whole run.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/window_system.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // No display is needed, also when the program is started by hand.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  StartWindowSystem();
  const int result = RUN_ALL_TESTS();
  StopWindowSystem();
  return result;
}
