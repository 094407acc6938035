// The widget tests run against one application object for the whole run.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include "tests/support/mod_reader_for_tests.h"
#include "ui/window_system.h"

int main(int argc, char** argv) {
  // The mod scan starts this program again as its reading process.
  if (int exitCode = 0; ServedModReader(argc, argv, exitCode)) return exitCode;
  testing::InitGoogleTest(&argc, argv);
  // No display is needed, also when the program is started by hand.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // What Qt keeps of its own (the folder dialog's history) goes to a folder of this run, also when
  // the program is started by hand, never to the user's configuration.
  QTemporaryDir own;
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) {
    qputenv(name, (own.path() + "/" + name).toUtf8());
  }
  StartWindowSystem();
  const int result = RUN_ALL_TESTS();
  StopWindowSystem();
  return result;
}
