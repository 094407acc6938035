// A fixture with the real main window of the layout table, created hidden in this process.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include "app/main_window_layout.h"
#include "tests/ui/win32/support/windows_of.h"
#include "ui/window_system.h"

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartWindowSystem();
    CreateMainWindow(MainWindowLayout());
    window_ = FindTopLevelAnyState(GetCurrentProcessId(), L"Tamberlode");
    ASSERT_NE(window_, nullptr);
  }

  void TearDown() override {
    DestroyMainWindow();
    // Leave an empty queue to the next test.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    StopWindowSystem();
  }

  HWND Window() const { return window_; }
  HWND Control(const Text& name) const { return ControlOf(window_, name); }

  // Shows the window and waits until it is the active one.
  void ShowAndActivate() {
    ShowMainWindow();
    ASSERT_TRUE(WaitUntil([&] {
      ProcessEvents();
      return GetActiveWindow() == window_;
    }));
  }

 private:
  HWND window_ = nullptr;
};
