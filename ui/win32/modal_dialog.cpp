// Services (inside the backend): ModalDialog.
#include "ui/win32/modal_dialog.h"
// windows.h first.
#include <commctrl.h>

#include "platform/win32/wide.h"
#include "ui/win32/win32ui.h"

namespace win32ui {

bool ModalDialog::Run(const Text& title) {
  title_ = title;
  // An empty dialog box template: the controls are made once the box exists.
  struct alignas(DWORD) Template {
    DLGTEMPLATE dialog;
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
  } empty{};
  empty.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  empty.dialog.dwExtendedStyle = WS_EX_CONTROLPARENT;
  const INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.dialog, MainWindow(), Procedure,
                              reinterpret_cast<LPARAM>(this));
  // The controls that used the fonts are gone with the box.
  placed_.clear();
  fonts_.reset();
  box_ = nullptr;
  return result == IDOK;
}

SIZE ModalDialog::WorkArea() const {
  const RECT work = WorkAreaOf(MainWindow() != nullptr ? MainWindow() : box_);
  return {Unscaled(work.right - work.left, dpi_), Unscaled(work.bottom - work.top, dpi_)};
}

void ModalDialog::SetClientSize(int width, int height) {
  client_ = {width, height};
  const SIZE outer = OuterSize(Scaled(width, dpi_), Scaled(height, dpi_),
                               static_cast<DWORD>(GetWindowLongPtrW(box_, GWL_STYLE)),
                               static_cast<DWORD>(GetWindowLongPtrW(box_, GWL_EXSTYLE)), dpi_);
  const POINT at =
      CentredIn(WorkAreaOf(MainWindow() != nullptr ? MainWindow() : box_), outer.cx, outer.cy);
  SetWindowPos(box_, nullptr, at.x, at.y, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ModalDialog::Place(const Placed& placed) const {
  SetWindowPos(placed.control, nullptr, Scaled(placed.at.left, dpi_), Scaled(placed.at.top, dpi_),
               Scaled(placed.at.right, dpi_) - Scaled(placed.at.left, dpi_),
               Scaled(placed.at.bottom, dpi_) - Scaled(placed.at.top, dpi_),
               SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(placed.control, WM_SETFONT,
               reinterpret_cast<WPARAM>(placed.bold ? fonts_->Bold() : fonts_->Dialog()), TRUE);
}

HWND ModalDialog::Child(HWND parent, const wchar_t* windowClass, const Text& text, DWORD style,
                        int id, const RECT& at, bool bold, DWORD extendedStyle) {
  HWND child = CreateWindowExW(extendedStyle, windowClass, platform::Wide(text).c_str(),
                               WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleW(nullptr), nullptr);
  if (child == nullptr) return child;
  placed_.push_back({child, at, bold});
  Place(placed_.back());
  return child;
}

void ModalDialog::MakeButtonRow(const std::vector<DialogButton>& buttons) {
  const int top = client_.cy - kMargin - kButtonHeight;
  int atRight = 0;
  for (const DialogButton& button : buttons) atRight += button.atLeft ? 0 : 1;
  int left = kMargin;
  int right = client_.cx - atRight * (kButtonWidth + kMargin);
  for (const DialogButton& button : buttons) {
    int& x = button.atLeft ? left : right;
    const DWORD style = (button.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
    Child(box_, WC_BUTTONW, button.caption, style, button.id,
          {x, top, x + kButtonWidth, top + kButtonHeight});
    x += kButtonWidth + kMargin;
  }
}

void ModalDialog::ChangeDpi(UINT dpi) {
  dpi_ = dpi;
  auto old = std::move(fonts_);
  fonts_ = std::make_unique<WindowFonts>(dpi);
  DpiChanging();
  SetClientSize(client_.cx, client_.cy);
  for (const Placed& placed : placed_) Place(placed);
  DpiChanged();
}

INT_PTR CALLBACK ModalDialog::Procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(box, DWLP_USER, lParam);
    auto* dialog = reinterpret_cast<ModalDialog*>(lParam);
    dialog->box_ = box;
    dialog->dpi_ = DpiOf(box);
    dialog->fonts_ = std::make_unique<WindowFonts>(dialog->dpi_);
    SetWindowTextW(box, platform::Wide(dialog->title_).c_str());
    dialog->Build();
    // TRUE lets the box give its first tab stop the focus.
    HWND focus = GetFocus();
    return focus == nullptr || !IsChild(box, focus) ? TRUE : FALSE;
  }
  auto* dialog = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(box, DWLP_USER));
  if (dialog == nullptr) return FALSE;
  if (message == WM_DPICHANGED) {
    dialog->ChangeDpi(HIWORD(wParam));
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    return dialog->Notify(static_cast<int>(header->idFrom), static_cast<int>(header->code)) ? TRUE
                                                                                            : FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (dialog->Command(id, HIWORD(wParam))) return TRUE;
  if (id == IDOK || id == IDCANCEL) {
    EndDialog(box, id);
    return TRUE;
  }
  return FALSE;
}

}  // namespace win32ui
