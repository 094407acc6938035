// A modal dialog box made at run time over the main window, which the program's own dialogs
// build on: an empty template, the controls made once the box exists in the dialog font or its
// bold face, a row of buttons along the bottom, and the modal loop until 确定 or 取消 (Esc and the
// close box are 取消 too). Its layout is in 96-DPI units: the box is sized and its controls placed
// at its DPI, centred on the main window's monitor, and placed anew in new fonts when it moves to a
// monitor of another DPI.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "core/text.h"
#include "ui/win32/metrics.h"

namespace win32ui {

// One button of a dialog's button row. 确定 (IDOK) is the default button.
struct DialogButton {
  Text caption;
  int id = 0;
  bool atLeft = false;  // at the left edge; the others stand at the right edge, in their order
};

class ModalDialog {
 public:
  // Layout units of the dialogs.
  static constexpr int kMargin = 8;
  static constexpr int kButtonWidth = 88;
  static constexpr int kButtonHeight = 26;

  ModalDialog() = default;
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  // Shows the dialog with the title over the main window until the user ends it; true when he
  // ended it with 确定.
  bool Run(const Text& title);

 protected:
  ~ModalDialog() = default;
  // Makes the dialog's controls once the box exists, sizes it and gives a control the focus
  // (without that, its first tab stop takes it).
  virtual void Build() = 0;
  // A notification of one of its controls; true when the dialog handled it. Unhandled, 确定 and
  // 取消 end the dialog.
  virtual bool Command(int id, int code) = 0;
  // A notification a control sends as WM_NOTIFY (a tab control's); true when handled.
  virtual bool Notify(int /*id*/, int /*code*/) { return false; }
  // Called before and after the controls are placed anew at another DPI (Dpi() is the new one
  // in both), for what the placement does not know: a scrolled panel's position and range.
  virtual void DpiChanging() {}
  virtual void DpiChanged() {}

  HWND Box() const { return box_; }
  UINT Dpi() const { return dpi_; }
  // The work area of the monitor the dialog opens on, the main window's, in layout units.
  SIZE WorkArea() const;
  // Sizes the box to this client area (units), centred on the work area of its monitor.
  void SetClientSize(int width, int height);
  // A control in the box, or in a panel of it, in the dialog font or its bold face; at the
  // rectangle (units) in its parent, where it is placed again at another DPI.
  HWND Child(HWND parent, const wchar_t* windowClass, const Text& text, DWORD style, int id,
             const RECT& at, bool bold = false, DWORD extendedStyle = 0);
  // The buttons in a row along the bottom of the client area, kMargin inside its edges.
  void MakeButtonRow(const std::vector<DialogButton>& buttons);

 private:
  struct Placed {
    HWND control;
    RECT at;  // units, in its parent
    bool bold;
  };

  static INT_PTR CALLBACK Procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam);
  void Place(const Placed& placed) const;
  void ChangeDpi(UINT dpi);

  Text title_;
  HWND box_ = nullptr;
  UINT dpi_ = USER_DEFAULT_SCREEN_DPI;
  SIZE client_{0, 0};  // units
  std::unique_ptr<WindowFonts> fonts_;
  std::vector<Placed> placed_;
};

}  // namespace win32ui
