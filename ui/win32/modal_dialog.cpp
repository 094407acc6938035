// Services (inside the backend): ModalDialog.
#include "ui/win32/modal_dialog.h"
// windows.h first.
#include <commctrl.h>

#include "platform/win32/wide.h"
#include "ui/win32/win32ui.h"

namespace win32ui {

namespace {

HFONT DialogFont() {
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

bool ModalDialog::Run(const Text& title) {
  title_ = title;
  LOGFONTW bold{};
  GetObjectW(DialogFont(), sizeof bold, &bold);
  bold.lfWeight = FW_BOLD;
  boldFont_ = CreateFontIndirectW(&bold);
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
  // The controls that used the font are gone with the box.
  DeleteObject(boldFont_);
  boldFont_ = nullptr;
  box_ = nullptr;
  return result == IDOK;
}

void ModalDialog::SetClientSize(int width, int height) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT outer = {0, 0, width, height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(box_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(box_, GWL_EXSTYLE)));
  const int outerWidth = outer.right - outer.left;
  const int outerHeight = outer.bottom - outer.top;
  SetWindowPos(box_, nullptr, work.left + (work.right - work.left - outerWidth) / 2,
               work.top + (work.bottom - work.top - outerHeight) / 2, outerWidth, outerHeight,
               SWP_NOZORDER);
}

HWND ModalDialog::Child(HWND parent, const wchar_t* windowClass, const Text& text, DWORD style,
                        int id, const RECT& at, bool bold, DWORD exStyle) {
  HWND child = CreateWindowExW(
      exStyle, windowClass, platform::Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, at.left,
      at.top, at.right - at.left, at.bottom - at.top, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? boldFont_ : DialogFont()), FALSE);
  return child;
}

void ModalDialog::MakeButtonRow(const std::vector<DialogButton>& buttons) {
  RECT client;
  GetClientRect(box_, &client);
  const int top = client.bottom - kMargin - kButtonHeight;
  int atRight = 0;
  for (const DialogButton& button : buttons) atRight += button.atLeft ? 0 : 1;
  int left = kMargin;
  int right = client.right - atRight * (kButtonWidth + kMargin);
  for (const DialogButton& button : buttons) {
    int& x = button.atLeft ? left : right;
    const DWORD style = (button.id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP;
    Child(box_, WC_BUTTONW, button.caption, style, button.id,
          {x, top, x + kButtonWidth, top + kButtonHeight});
    x += kButtonWidth + kMargin;
  }
}

INT_PTR CALLBACK ModalDialog::Procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(box, DWLP_USER, lParam);
    auto* dialog = reinterpret_cast<ModalDialog*>(lParam);
    dialog->box_ = box;
    SetWindowTextW(box, platform::Wide(dialog->title_).c_str());
    dialog->Build();
    // TRUE lets the box give its first tab stop the focus.
    HWND focus = GetFocus();
    return focus == nullptr || !IsChild(box, focus) ? TRUE : FALSE;
  }
  auto* dialog = reinterpret_cast<ModalDialog*>(GetWindowLongPtrW(box, DWLP_USER));
  if (dialog != nullptr && message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    return dialog->Notify(static_cast<int>(header->idFrom), static_cast<int>(header->code)) ? TRUE
                                                                                            : FALSE;
  }
  if (dialog == nullptr || message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (dialog->Command(id, HIWORD(wParam))) return TRUE;
  if (id == IDOK || id == IDCANCEL) {
    EndDialog(box, id);
    return TRUE;
  }
  return FALSE;
}

}  // namespace win32ui
