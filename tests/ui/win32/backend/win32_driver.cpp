// The window contract's user actions on the real Win32 controls, in this process.
#include <windows.h>
// windows.h first.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <thread>

#include "app/main_window_layout.h"
#include "tests/ui/contract/window_driver.h"
#include "tests/ui/win32/support/windows_of.h"
#include "ui/choices_dialog.h"
#include "ui/dialogs.h"
#include "ui/log_dialog.h"
#include "ui/win32/control_ids.h"
#include "ui/window_system.h"

namespace {

// Plays the user on the real main window and its modal dialogs, and reads back what they show as
// text and numbers for tests to compare. The main window helpers look a control up by name on each
// call, act with Win32 messages and report through the test framework when an action finds no
// control. The dialog helpers work across two threads: the calling thread is held inside the modal
// call and serves its messages, while a helper thread finds the dialog, fills the caller's record
// and sends the steps. The thread is joined before the record is handed back, so the caller never
// reads it half written.
HWND MainWindowOfTest() {
  return FindTopLevelAnyState(GetCurrentProcessId(), L"Tamberlode");
}

// Nothing is cached: the window and the control are searched for on each call, so a name still
// resolves after the main window has been destroyed and created again.
HWND ControlNamed(const Text& name) {
  return ControlOf(MainWindowOfTest(), name);
}

// The bar goes in only once something has been written: {"6", "12"} gives "6|12" and {"a", ""}
// gives "a|", but {"", "a"} gives just "a". The parts stay wide until the end, so the conversion
// runs once on the whole line.
Text Joined(const std::vector<std::wstring>& parts) {
  std::wstring joined;
  for (const std::wstring& part : parts) joined += (joined.empty() ? L"" : L"|") + part;
  return platform::FromWide(joined);
}

}  // namespace

// The order matters: the window system has to run before the window is created, and the events are
// handled last so that what creating and showing queued is done before the first user action.
void OpenDriverWindow() {
  StartWindowSystem();
  CreateMainWindow(MainWindowLayout());
  ShowMainWindow();
  ProcessEvents();
}

// Undoes OpenDriverWindow in reverse.
void CloseDriverWindow() {
  DestroyMainWindow();
  MSG message;
  // Takes every message still queued for this thread and drops it undispatched, a WM_QUIT
  // included. Left in the queue, it would reach the message loop of the next window opened on this
  // thread.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
  }
  StopWindowSystem();
}

// A missing control fails the test, but a disabled one only makes the click a no-op, so a test can
// click it and then check that nothing changed.
void UserClick(const Text& name) {
  HWND control = ControlNamed(name);
  ASSERT_NE(control, nullptr) << name;
  // A disabled control takes no click.
  if (!IsWindowEnabled(control)) return;
  // BM_CLICK makes the button act out a press and a release, so its parent gets the same
  // BN_CLICKED as from a mouse. The message is sent, not posted, so the handler has run when it
  // returns.
  SendMessageW(control, BM_CLICK, 0, 0);
  ProcessEvents();
}

// Replaces the whole content of the box. An empty text leaves the box empty, because the old
// content is deleted before the loop starts.
void UserType(const Text& name, const Text& text) {
  HWND edit = ControlNamed(name);
  ASSERT_NE(edit, nullptr) << name;
  SetFocus(edit);
  // From 0 to -1 selects everything, so the single backspace that follows removes the old text in
  // one go.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_CHAR, VK_BACK, 0);
  // One WM_CHAR for each UTF-16 unit, so a character outside the basic plane arrives as two
  // messages. Going through WM_CHAR instead of WM_SETTEXT lets the edit control apply its own
  // rules for typed input.
  for (wchar_t unit : platform::Wide(text)) SendMessageW(edit, WM_CHAR, unit, 1);
}

void UserSelectItem(const Text& name, int index) {
  HWND combo = ControlNamed(name);
  ASSERT_NE(combo, nullptr) << name;
  // CB_SETCURSEL changes the selection without a CBN_SELCHANGE to the parent, so code that waits
  // for that notification does not run here.
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Flips the tick, whatever it was; calling it twice on a row puts the old state back.
void UserTickRow(const Text& name, int row) {
  HWND list = ControlNamed(name);
  ASSERT_NE(list, nullptr) << name;
  const bool checked = ListView_GetCheckState(list, row) != 0;
  LVITEMW item{};
  item.stateMask = LVIS_STATEIMAGEMASK;
  // The list view keeps the check box as a state image: 1 is the empty box, 2 the ticked one. A
  // ticked row therefore gets 1 and an empty row gets 2. The state mask limits the change to these
  // bits, so selection and focus of the row stay as they are.
  item.state = INDEXTOSTATEIMAGEMASK(checked ? 1 : 2);
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// What counts as the caption depends on the window class: the items of a drop-down list, the
// column headings of a list view, nothing for an edit box and the window text for the rest.
// Several parts come back as one line through Joined, for example "6|12|24".
Text ShownCaption(const Text& name) {
  HWND control = ControlNamed(name);
  const std::wstring kind = ClassOf(control);
  std::vector<std::wstring> parts;
  if (kind == WC_COMBOBOXW) {
    const int count = static_cast<int>(SendMessageW(control, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // CB_GETLBTEXTLEN leaves out the terminating null but CB_GETLBTEXT writes it, hence one more
      // character. Pushing item.c_str() then drops that null again.
      std::wstring item(static_cast<size_t>(SendMessageW(control, CB_GETLBTEXTLEN, i, 0)) + 1,
                        L'\0');
      SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
      parts.push_back(item.c_str());
    }
    return Joined(parts);
  }
  if (kind == WC_LISTVIEWW) {
    // The headings belong to a header control inside the list view, so they are asked of that
    // window and not of the list.
    HWND header = reinterpret_cast<HWND>(SendMessageW(control, LVM_GETHEADER, 0, 0));
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      wchar_t caption[64] = {};
      HDITEMW item{};
      item.mask = HDI_TEXT;
      item.pszText = caption;
      // The limit includes the terminating null, so a heading is read up to 63 characters.
      item.cchTextMax = 64;
      SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
      parts.push_back(caption);
    }
    return Joined(parts);
  }
  // An edit box shows what was typed, not a caption.
  if (kind == WC_EDITW) return Text();
  return platform::FromWide(WindowText(control));
}

Text ShownWindowTitle() {
  return platform::FromWide(WindowText(MainWindowOfTest()));
}

// Returns the answer ShowMessage gave, which a test can compare with the press it asked for. The
// helper thread must exist before ShowMessage is called, since that call does not return until the
// box is closed.
MessageAnswer ShowMessageAndPress(const Text& text, MessageButtons buttons, const Text& title,
                                  MessageAnswer press, SeenMessage& seen) {
  // A helper thread plays the user: it waits for the box, reads it and presses the button.
  std::thread user([&seen, press] {
    HWND box = nullptr;
    if (!WaitUntil([&] {
          // "#32770" is the system's window class for dialogs, message boxes included. No title is
          // given to the search, so the title found can be checked as a result.
          box = FindTopLevel(GetCurrentProcessId(), L"#32770", nullptr);
          return box != nullptr;
        })) {
      return;
    }
    seen.title = platform::FromWide(WindowText(box));
    if (HWND message = FindFirstOfClass(box, L"Static", true)) {
      seen.text = platform::FromWide(WindowText(message));
    }
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      // Counts the direct children that are visible buttons, on top of whatever number the
      // caller's record held before.
      if (ClassOf(child) == L"Button" && IsWindowVisible(child)) ++seen.buttons;
    }
    // IDOK (1) to IDNO (7) come in the order of the answers.
    HWND button = FindDescendantById(box, IDOK + static_cast<int>(press));
    // With press 0 the id is 1, IDOK; with 6 it is 7, IDNO. A box without the wanted button is
    // closed instead, so the modal call still ends. The message is posted so that this thread does
    // not wait on a box that is going away.
    PostMessageW(button != nullptr ? button : box, button != nullptr ? BM_CLICK : WM_CLOSE, 0, 0);
  });
  const MessageAnswer answer = ShowMessage(text, buttons, title);
  // The thread writes to the caller's record by reference, so it has to end before this function
  // returns.
  user.join();
  return answer;
}

namespace {

// The buffer has room for the null that CB_GETLBTEXT writes, and returning through c_str() cuts
// the string at it.
std::wstring ComboItem(HWND combo, int index) {
  std::wstring item(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, index, 0)) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
  return item.c_str();
}

}  // namespace

// Returns what the dialog returned, while the record gets the opening state and one hover text
// after each Select, Reset and Page step. A step that closes the dialog ends the list: steps after
// it are not carried out.
std::optional<std::vector<int>> ShowChoicesAndAct(const ChoicesDialog& dialog,
                                                  const std::vector<ChoicesStep>& steps,
                                                  SeenChoices& seen) {
  // A helper thread plays the user: it waits for the dialog, reads it and acts in it.
  std::thread user([&seen, &steps, title = platform::Wide(dialog.title)] {
    // A window can be found before it is shown, so the wait also asks for visibility; otherwise
    // the rows and sizes could be read while the dialog is still being built.
    HWND shown = nullptr;
    if (!WaitUntil([&] {
          shown = FindTopLevel(GetCurrentProcessId(), L"#32770", title.c_str());
          return shown != nullptr && IsWindowVisible(shown);
        })) {
      return;
    }
    seen.title = platform::FromWide(WindowText(shown));
    HWND panel = GetDlgItem(shown, win32ui::kChoicePanelId);
    // Each page's rows are on a panel of their own.
    std::vector<HWND> panels;
    // The panel ids are asked for page by page until one is missing, so the number of pages need
    // not be known beforehand.
    for (int page = 0;; ++page) {
      HWND each = GetDlgItem(shown, win32ui::ChoicePanelId(page));
      if (each == nullptr) break;
      panels.push_back(each);
    }
    // GetDlgItem looks only at direct children, so a row's control is not found from the dialog
    // itself. Row numbers run on across the pages, which is why every panel is tried.
    const auto onAPanel = [&panels](int id) -> HWND {
      for (HWND each : panels) {
        if (HWND child = GetDlgItem(each, id)) return child;
      }
      return nullptr;
    };
    // A dialog without a tab control counts as having no tabs, and the list of pages stays empty.
    HWND tabs = GetDlgItem(shown, win32ui::kChoicePagesId);
    const int tabCount =
        tabs == nullptr ? 0 : static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int page = 0; page < tabCount; ++page) {
      wchar_t name[128] = {};
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = name;
      item.cchTextMax = 128;
      SendMessageW(tabs, TCM_GETITEMW, page, reinterpret_cast<LPARAM>(&item));
      seen.pages.push_back(platform::FromWide(name));
    }
    // Every row has a label, so the first missing label ends the loop. A label without a drop-down
    // list is a heading and is noted as "# " and its text; another row is noted as its label and
    // choices, such as "Label|first|second".
    for (int row = 0;; ++row) {
      HWND label = onAPanel(win32ui::kChoiceLabelId + row);
      if (label == nullptr) break;
      HWND combo = onAPanel(win32ui::kChoiceRowId + row);
      if (combo == nullptr) {
        seen.rows.push_back("# " + platform::FromWide(WindowText(label)));
        continue;
      }
      std::vector<std::wstring> parts = {WindowText(label)};
      const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) parts.push_back(ComboItem(combo, i));
      seen.rows.push_back(Joined(parts));
    }
    // The focus of the dialog's thread, which is not this one.
    GUITHREADINFO gui{};
    // GetGUIThreadInfo fails unless the structure's size is filled in first.
    gui.cbSize = sizeof gui;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(shown, nullptr), &gui) &&
        gui.hwndFocus != nullptr && GetParent(gui.hwndFocus) == panel &&
        ClassOf(gui.hwndFocus) == WC_COMBOBOXW) {
      // The ids of the drop-down lists count up from kChoiceRowId, so the difference is the row.
      // With the focus on anything else the record's value is left alone.
      seen.focusedRow = GetDlgCtrlID(gui.hwndFocus) - win32ui::kChoiceRowId;
    }
    // A line break of a static control is CR LF.
    const auto shownHover = [shown] {
      return ReplaceSubtext(
          platform::FromWide(WindowText(GetDlgItem(shown, win32ui::kChoiceHoverId))), "\r\n", "\n");
    };
    seen.openingHover = shownHover();
    RECT client;
    GetClientRect(shown, &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. The work
    // area below can start elsewhere, beside a taskbar for instance, and needs the subtraction.
    seen.width = client.right;
    seen.height = client.bottom;
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    seen.screenWidth = work.right - work.left;
    seen.screenHeight = work.bottom - work.top;
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_RANGE;
    GetScrollInfo(panel, SB_VERT, &scroll);
    // The upper end of a scroll range is itself a position: a range of 0 to 299 stands for 300.
    seen.rowsHeight = scroll.nMax + 1;
    GetClientRect(panel, &client);
    seen.rowsRoom = client.bottom;
    // IsWindowVisible is false for a null handle too, so a missing notice and a hidden one both
    // leave the record's text unset.
    if (HWND notice = GetDlgItem(shown, win32ui::kChoiceTopNoticeId); IsWindowVisible(notice)) {
      seen.topNotice = platform::FromWide(WindowText(notice));
    }
    // Posted, since the click closes the dialog and nothing is read from it afterwards.
    const auto press = [shown](int id) { PostMessageW(GetDlgItem(shown, id), BM_CLICK, 0, 0); };
    for (const ChoicesStep& step : steps) {
      switch (step.kind) {
        case ChoicesStep::Kind::Select: {
          const int id = win32ui::kChoiceRowId + step.row;
          HWND combo = onAPanel(id);
          // The user's click gives the drop-down list the focus first.
          SendMessageW(shown, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(combo), TRUE);
          // Setting the selection by message does not notify anyone, so the CBN_SELCHANGE of a
          // real choice is sent by hand. It goes to the list's parent, the panel, as the control
          // itself would send it.
          SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(step.choice), 0);
          SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo));
          seen.hovers.push_back(shownHover());
          break;
        }
        case ChoicesStep::Kind::Reset:
          // A sent click returns after the dialog has handled it, so the hover text read next
          // already belongs to the reset rows.
          SendMessageW(GetDlgItem(shown, win32ui::kChoiceResetId), BM_CLICK, 0, 0);
          seen.hovers.push_back(shownHover());
          break;
        case ChoicesStep::Kind::Page: {
          // A click on a tab selects it and tells the dialog.
          SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(step.row), 0);
          // TCM_SETCURSEL raises no TCN_SELCHANGE, so without this notification the tab would
          // change but the dialog would not hear of it.
          NMHDR header{tabs, static_cast<UINT_PTR>(win32ui::kChoicePagesId),
                       static_cast<UINT>(TCN_SELCHANGE)};
          SendMessageW(shown, WM_NOTIFY, win32ui::kChoicePagesId,
                       reinterpret_cast<LPARAM>(&header));
          seen.hovers.push_back(shownHover());
          break;
        }
        case ChoicesStep::Kind::Ok:
          press(IDOK);
          return;
        case ChoicesStep::Kind::Cancel:
          press(IDCANCEL);
          return;
        // The key is posted because a dialog's keyboard handling sits in its message loop, which
        // sees posted messages; a sent one would go straight to the control's window procedure.
        case ChoicesStep::Kind::Escape:
          // Through the dialog's own key handling, from the control in focus.
          PostMessageW(GetDlgItem(panel, win32ui::kChoiceRowId + 1), WM_KEYDOWN, VK_ESCAPE, 1);
          return;
      }
    }
    PostMessageW(shown, WM_CLOSE, 0, 0);  // steps that leave it open must not hang the test
  });
  // Runs the dialog on the thread that called, and that thread's message loop is what answers the
  // helper's SendMessage calls.
  const std::optional<std::vector<int>> result = ShowChoicesDialog(dialog);
  user.join();
  return result;
}

// Only the Add steps write to the boxes and notices of the record, one entry each, so those two
// lists line up with the Add steps and not with all steps.
std::optional<ListsDialogResult> ShowListsAndAct(const ListsDialog& dialog,
                                                 const std::vector<ListsStep>& steps,
                                                 SeenLists& seen) {
  // A helper thread plays the user: it waits for the dialog, reads it and acts in it.
  std::thread user([&seen, &steps, title = platform::Wide(dialog.title)] {
    HWND shown = nullptr;
    if (!WaitUntil([&] {
          shown = FindTopLevel(GetCurrentProcessId(), L"#32770", title.c_str());
          return shown != nullptr && IsWindowVisible(shown);
        })) {
      return;
    }
    seen.title = platform::FromWide(WindowText(shown));
    const auto item = [shown](int id) { return GetDlgItem(shown, id); };
    // Reads the rows of every list, one inner vector for each. It is called at the start and again
    // just before a closing step, so a test can compare both.
    const auto shownRows = [&] {
      std::vector<std::vector<Text>> all;
      for (int list = 0; item(win32ui::kListRowsId + list) != nullptr; ++list) {
        HWND rows = item(win32ui::kListRowsId + list);
        std::vector<Text> texts;
        const int count = static_cast<int>(SendMessageW(rows, LB_GETCOUNT, 0, 0));
        for (int row = 0; row < count; ++row) {
          std::wstring text(static_cast<size_t>(SendMessageW(rows, LB_GETTEXTLEN, row, 0)) + 1,
                            L'\0');
          SendMessageW(rows, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
          // Takes off the terminating null that LB_GETTEXT wrote into the extra character.
          text.resize(text.size() - 1);
          texts.push_back(platform::FromWide(text));
        }
        all.push_back(texts);
      }
      return all;
    };
    for (int list = 0; item(win32ui::kListLabelId + list) != nullptr; ++list) {
      seen.labels.push_back(platform::FromWide(WindowText(item(win32ui::kListLabelId + list))));
    }
    seen.openingRows = shownRows();
    // The number field is optional: without its label, neither the label text nor the opening
    // number is recorded.
    if (HWND label = item(win32ui::kListNumberLabelId)) {
      seen.numberLabel = platform::FromWide(WindowText(label));
      seen.openingNumber = TextToInt(platform::FromWide(WindowText(item(win32ui::kListNumberId))));
    }
    if (HWND notice = item(win32ui::kListTopNoticeId); IsWindowVisible(notice)) {
      seen.topNotice = platform::FromWide(WindowText(notice));
    }
    const auto press = [shown](int id) { PostMessageW(GetDlgItem(shown, id), BM_CLICK, 0, 0); };
    for (const ListsStep& step : steps) {
      HWND entry = item(win32ui::kListEntryId + step.list);
      switch (step.kind) {
        case ListsStep::Kind::Add:
        case ListsStep::Kind::AddWithEnter:
          // The user's click gives the box the focus first.
          SendMessageW(shown, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(entry), TRUE);
          // The text comes from a temporary that lives to the end of this statement. That is long
          // enough because SendMessageW returns after the box has taken its copy; a posted message
          // would find the pointer dangling.
          SendMessageW(entry, WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(platform::Wide(step.text).c_str()));
          if (step.kind == ListsStep::Kind::Add) {
            SendMessageW(item(win32ui::kListAddId + step.list), BM_CLICK, 0, 0);
          } else {
            // Through the dialog's own key handling; then a message sent after it waits for it.
            PostMessageW(entry, WM_KEYDOWN, VK_RETURN, 1);
            // The top two bits of 0xC0000001 say that the key was down and is now released; the
            // low 1 is the repeat count.
            PostMessageW(entry, WM_KEYUP, VK_RETURN, 0xC0000001);
            SendMessageW(entry, WM_NULL, 0, 0);
            // The wait ends in either outcome: the entry box has been emptied or there is a notice
            // to read.
            WaitUntil([&] {
              return WindowText(entry).empty() || !WindowText(item(win32ui::kListNoticeId)).empty();
            });
          }
          seen.boxes.push_back(platform::FromWide(WindowText(entry)));
          seen.notices.push_back(platform::FromWide(WindowText(item(win32ui::kListNoticeId))));
          break;
        case ListsStep::Kind::Remove: {
          HWND rows = item(win32ui::kListRowsId + step.list);
          // The index -1 means all rows, so the removal works on exactly the rows of this step and
          // not on a selection left from before. LB_SETSEL works on list boxes with multiple
          // selection.
          SendMessageW(rows, LB_SETSEL, FALSE, -1);
          for (int row : step.rows) SendMessageW(rows, LB_SETSEL, TRUE, row);
          SendMessageW(item(win32ui::kListRemoveId + step.list), BM_CLICK, 0, 0);
          break;
        }
        case ListsStep::Kind::Number:
          // What the arrows and the keys leave in the box: a number within its bounds.
          SendMessageW(item(win32ui::kListNumberArrowsId), UDM_SETPOS32, 0, step.number);
          break;
        case ListsStep::Kind::Ok:
          // Read before the button is pressed: once the dialog closes, its list boxes are gone.
          seen.rows = shownRows();
          press(IDOK);
          return;
        case ListsStep::Kind::Cancel:
          seen.rows = shownRows();
          press(IDCANCEL);
          return;
        case ListsStep::Kind::Escape:
          seen.rows = shownRows();
          PostMessageW(item(win32ui::kListRowsId), WM_KEYDOWN, VK_ESCAPE, 1);
          return;
      }
    }
    PostMessageW(shown, WM_CLOSE, 0, 0);  // steps that leave it open must not hang the test
  });
  const std::optional<ListsDialogResult> result = ShowListsDialog(dialog);
  user.join();
  return result;
}

// Takes the size of the client area and works out the outer size SetWindowPos needs. With a frame
// of 8 pixels on each side, a client width of 392 gives left -8 and right 400, so 408 + 8 - 8 is
// not the sum to use but 400 - (-8) = 408.
void UserResizeWindow(int clientWidth, int clientHeight) {
  HWND window = MainWindowOfTest();
  RECT outer = {0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER);
  ProcessEvents();
}

// Gives the place in the parent's client coordinates, so a control inside a frame is measured from
// the frame. An unknown name gives a default ControlRect instead of a failure.
ControlRect ShownRect(const Text& name) {
  HWND control = ControlNamed(name);
  if (control == nullptr) return ControlRect();
  RECT rect;
  GetWindowRect(control, &rect);
  // MapWindowPoints with a null source converts from screen coordinates; the rectangle is passed
  // as its two corner points.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

Text ShownRowHover(const Text& name, int row) {
  // As the list asks its parent when the pointer rests on the row.
  HWND list = ControlNamed(name);
  // The notification carries a buffer of the sender's, and the handler writes the text into it. It
  // starts out filled with nulls, so a parent that writes nothing yields an empty text.
  std::wstring text(1024, L'\0');
  NMLVGETINFOTIPW tip{};
  tip.hdr = {list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), static_cast<UINT>(LVN_GETINFOTIPW)};
  tip.pszText = text.data();
  tip.cchTextMax = static_cast<int>(text.size());
  tip.iItem = row;
  SendMessageW(MainWindowOfTest(), WM_NOTIFY, static_cast<WPARAM>(tip.hdr.idFrom),
               reinterpret_cast<LPARAM>(&tip));
  // Cuts the 1024 characters down to the part before the first null.
  text.resize(wcslen(text.c_str()));
  return ReplaceSubtext(platform::FromWide(text), "\r\n", "\n");
}

// The record gets one state on opening and one more after every step but Escape, so states[0] is
// the untouched dialog and states[n] is what step n left behind.
void ShowLogAndAct(const LogDialog& dialog, const std::vector<LogStep>& steps, SeenLog& seen) {
  // A helper thread plays the user: it waits for the dialog, reads it and acts in it.
  std::thread user([&seen, &steps, title = platform::Wide(dialog.title)] {
    HWND shown = nullptr;
    if (!WaitUntil([&] {
          shown = FindTopLevel(GetCurrentProcessId(), L"#32770", title.c_str());
          return shown != nullptr && IsWindowVisible(shown);
        })) {
      return;
    }
    seen.title = platform::FromWide(WindowText(shown));
    const auto item = [shown](int id) { return GetDlgItem(shown, id); };
    // A line break of a static or edit control is CR LF.
    const auto text = [&](int id) {
      return ReplaceSubtext(platform::FromWide(WindowText(item(id))), "\r\n", "\n");
    };
    HWND tabs = item(win32ui::kLogPagesId);
    HWND findings = item(win32ui::kLogFindingsId);
    HWND log = item(win32ui::kLogTextId);
    const int pages = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int page = 0; page < pages; ++page) {
      wchar_t name[64] = {};
      TCITEMW tab{};
      tab.mask = TCIF_TEXT;
      tab.pszText = name;
      tab.cchTextMax = 64;
      SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&tab));
      seen.pages.push_back(platform::FromWide(name));
    }
    // Takes a snapshot of the page on show: the texts, the findings, the log line by line, the
    // selected part of the log and whether the folder button can be used.
    const auto state = [&] {
      SeenLogPage page{text(win32ui::kLogVerdictId),
                       {},
                       text(win32ui::kLogDetailId),
                       text(win32ui::kLogNoteId),
                       {},
                       {},
                       false};
      const int count = static_cast<int>(SendMessageW(findings, LB_GETCOUNT, 0, 0));
      for (int row = 0; row < count; ++row) {
        std::wstring line(static_cast<size_t>(SendMessageW(findings, LB_GETTEXTLEN, row, 0)) + 1,
                          L'\0');
        SendMessageW(findings, LB_GETTEXT, row, reinterpret_cast<LPARAM>(line.data()));
        line.resize(line.size() - 1);
        page.findings.push_back(platform::FromWide(line));
      }
      const std::wstring all = WindowText(log);
      // Splits at CR LF: "a\r\nb" gives "a" and "b". A break at the very end adds no empty line,
      // because start then equals the size and the loop stops.
      for (size_t start = 0; start < all.size();) {
        const size_t end = all.find(L"\r\n", start);
        page.logLines.push_back(platform::FromWide(all.substr(start, end - start)));
        if (end == std::wstring::npos) break;
        start = end + 2;
      }
      DWORD from = 0, to = 0;
      SendMessageW(log, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
      // EM_GETSEL counts in the control's own text, where a line break is two characters, so the
      // part is cut from the raw string and not from one with the breaks replaced. The end is
      // exclusive; equal ends give an empty text.
      page.selected = platform::FromWide(all.substr(from, to - from));
      page.folderEnabled = IsWindowEnabled(item(win32ui::kLogFolderId)) != FALSE;
      seen.states.push_back(page);
    };
    state();
    for (const LogStep& step : steps) {
      switch (step.kind) {
        case LogStep::Kind::Page: {
          // A click on a tab selects it and tells the dialog.
          SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(step.index), 0);
          NMHDR header{tabs, static_cast<UINT_PTR>(win32ui::kLogPagesId),
                       static_cast<UINT>(TCN_SELCHANGE)};
          SendMessageW(shown, WM_NOTIFY, win32ui::kLogPagesId, reinterpret_cast<LPARAM>(&header));
          break;
        }
        case LogStep::Kind::Select:
          // A click on the row selects it, and the list tells the dialog.
          SendMessageW(shown, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(findings), TRUE);
          // LB_SETCURSEL sends no LBN_SELCHANGE, hence the WM_COMMAND that follows.
          SendMessageW(findings, LB_SETCURSEL, static_cast<WPARAM>(step.index), 0);
          SendMessageW(shown, WM_COMMAND, MAKEWPARAM(win32ui::kLogFindingsId, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(findings));
          break;
        case LogStep::Kind::Activate: {
          // Enter on the row, through the dialog's own key handling; then a message sent after it
          // waits for it.
          SendMessageW(shown, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(findings), TRUE);
          SendMessageW(findings, LB_SETCURSEL, static_cast<WPARAM>(step.index), 0);
          // Both values are noted before the key is posted, because the wait below recognises the
          // reaction by a change in either of them.
          const LRESULT before = SendMessageW(log, EM_GETSEL, 0, 0);
          const Text detailBefore = text(win32ui::kLogDetailId);
          PostMessageW(findings, WM_KEYDOWN, VK_RETURN, 1);
          PostMessageW(findings, WM_KEYUP, VK_RETURN, 0xC0000001);
          SendMessageW(findings, WM_NULL, 0, 0);
          WaitUntil([&] {
            return SendMessageW(log, EM_GETSEL, 0, 0) != before ||
                   text(win32ui::kLogDetailId) != detailBefore;
          });
          break;
        }
        case LogStep::Kind::Escape:
          PostMessageW(findings, WM_KEYDOWN, VK_ESCAPE, 1);
          // The dialog's window may be destroyed or merely hidden, and both count as closed. The
          // result is false if neither happens before the wait gives up; no state is read after
          // this step.
          seen.closed = WaitUntil([shown] { return !IsWindow(shown) || !IsWindowVisible(shown); });
          return;
      }
      state();
    }
    PostMessageW(shown, WM_CLOSE, 0, 0);  // steps that leave it open must not hang the test
  });
  ShowLogDialog(dialog);
  user.join();
}
