// The main window and its controls as the layout table lays them out.
#include <windows.h>
// windows.h first.
#include <commctrl.h>

#include <map>

#include "backend_fixture.h"
#include "ui/controls.h"
#include "ui/window_system.h"

namespace {

// Checks the created main window against the layout table and against fixed values for size,
// place, style, font, text and starting state. The tests look through two sides: Win32 calls and
// messages on the real handles, and the program's own control functions, which are also tried with
// unknown names and indexes. Where a style bit cannot tell what appears on screen, a control is
// drawn into a bitmap and single pixels are compared. Most tests use the window the fixture
// provides; those about frame sizes and the drop-down height create windows of their own.
LONG_PTR StyleOf(HWND window) {
  return GetWindowLongPtrW(window, GWL_STYLE);
}

// True only when all the given bits are set, where a plain style & bits is already true for one of
// them. The tests use the plain form under EXPECT_FALSE, where none of the bits may be set.
bool Has(LONG_PTR style, LONG_PTR bits) {
  return (style & bits) == bits;
}

// The layout gives places relative to the parent's client area while GetWindowRect answers in
// screen coordinates, so both corners are mapped over before comparing.
RECT RectInParent(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// What a control draws into its client area, on a white ground.
class ClientImage {
 public:
  ClientImage(HWND control, int width, int height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    // Made to match the screen and not dc_: a new memory DC holds a monochrome bitmap of one
    // pixel, and a bitmap compatible with it would lose the colours the tests compare.
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    RECT all = {0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Asks the control to paint into dc_ instead of the screen. Without PRF_CHECKVISIBLE it does
    // so for a window that is not visible as well.
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
  }
  ~ClientImage() {
    // A bitmap cannot be deleted while it is selected into a DC, so the original goes back in
    // first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  // The object owns its DC and bitmap; a copy would delete both a second time.
  ClientImage(const ClientImage&) = delete;
  ClientImage& operator=(const ClientImage&) = delete;

  // Coordinates run from 0 to the size less one; outside the bitmap GetPixel returns CLR_INVALID.
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  // The bitmap the DC was created with, kept only to be put back before the cleanup.
  HGDIOBJ old_;
};

}  // namespace

// The outer size the system's frame gives a client area of the layout's size.
SIZE OuterSizeOf(HWND window) {
  RECT frame = {0, 0, 392, 360};
  // The styles are read from the window itself, so the frame matches what it really has; FALSE
  // means it has no menu bar.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

SIZE ClientSizeOf(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// The visibility checks depend on their order: hidden straight after creation, visible after
// ShowMainWindow, gone after DestroyMainWindow.
TEST_F(Win32WindowTest, WindowIsCentredGrowableAndHiddenUntilShown) {
  const SIZE client = ClientSizeOf(Window());
  EXPECT_EQ(client.cx, 392);
  EXPECT_EQ(client.cy, 360);
  const SIZE outer = OuterSizeOf(Window());
  RECT rect;
  ASSERT_TRUE(GetWindowRect(Window(), &rect));
  EXPECT_EQ(rect.right - rect.left, outer.cx);
  EXPECT_EQ(rect.bottom - rect.top, outer.cy);
  // Centred on the whole screen and not on the work area. On a screen 1920 wide, an outer width of
  // 408 gives (1920 - 408) / 2 = 756.
  EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2);
  EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2);

  const LONG_PTR style = StyleOf(Window());
  EXPECT_TRUE(
      Has(style, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
  EXPECT_FALSE(style & WS_CHILD);
  const LONG_PTR extended = GetWindowLongPtrW(Window(), GWL_EXSTYLE);
  EXPECT_TRUE(extended & WS_EX_APPWINDOW);
  EXPECT_FALSE(extended & WS_EX_TOPMOST);
  EXPECT_EQ(GetWindow(Window(), GW_OWNER), nullptr);
  // A window class may name a system colour instead of a brush, written as the colour's index plus
  // 1 so that index 0 differs from no brush.
  EXPECT_EQ(GetClassLongPtrW(Window(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
  EXPECT_NE(GetClassLongPtrW(Window(), GCLP_HICON), 0);

  EXPECT_FALSE(IsWindowVisible(Window()));
  ShowMainWindow();
  EXPECT_TRUE(IsWindowVisible(Window()));
  DestroyMainWindow();
  EXPECT_FALSE(IsWindow(Window()));
}

// Title bars and frames are larger on Windows 10 and 11 than under Wine, and larger again with
// some settings: the window is sized around its client area, so nothing of the list is cut.
TEST_F(Win32WindowTest, TheClientAreaKeepsItsSizeWithLargerFrames) {
  // The setting belongs to the whole session and not to this process, so the old values are kept
  // to be put back. The last argument 0 of the calls leaves the user's profile unwritten.
  NONCLIENTMETRICSW saved{};
  saved.cbSize = sizeof saved;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved, &saved, 0));
  NONCLIENTMETRICSW larger = saved;
  larger.iCaptionHeight += 17;
  larger.iBorderWidth += 3;
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof larger, &larger, 0));
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  // The fixture's window was sized with the old frame, so a new one has to be created while the
  // larger metrics are in effect.
  DestroyMainWindow();
  CreateMainWindow(MainWindowLayout());
  HWND window = FindTopLevelAnyState(GetCurrentProcessId(), L"Tamberlode");
  ASSERT_NE(window, nullptr);
  const SIZE client = ClientSizeOf(window);
  const SIZE outer = OuterSizeOf(window);
  RECT rect{};
  GetWindowRect(window, &rect);
  // Put back only after all sizes have been taken, since OuterSizeOf and the caption height depend
  // on the metrics in effect at the time of the call.
  SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved, &saved, 0);
  // At least 17 more and not exactly, as SM_CYCAPTION need not equal iCaptionHeight.
  EXPECT_GE(caption, saved.iCaptionHeight + 17) << "the larger caption is in effect";
  EXPECT_EQ(client.cx, 392);
  EXPECT_EQ(client.cy, 360);
  EXPECT_EQ(rect.right - rect.left, outer.cx);
  EXPECT_EQ(rect.bottom - rect.top, outer.cy);
  EXPECT_GT(outer.cy, 387) << "taller than the frame Wine draws by default";
}

// Walks the layout table itself, so a changed entry is checked with its new values; the fixed
// number of controls makes an added or lost entry show up.
TEST_F(Win32WindowTest, EveryControlHasItsPlaceSizeTextAndStates) {
  const auto& controls = MainWindowLayout().controls;
  ASSERT_EQ(controls.size(), 26u);
  // Several kinds share a window class, and their styles tell them apart in
  // ControlKindsHaveTheirStyles. A kind missing from this map makes at() throw, which fails the
  // test.
  const std::map<ControlKind, std::wstring> classes = {
      {ControlKind::Label, L"Static"},       {ControlKind::EditBox, L"Edit"},
      {ControlKind::ListView, WC_LISTVIEWW}, {ControlKind::DropDownList, L"ComboBox"},
      {ControlKind::CheckBox, L"Button"},    {ControlKind::Frame, L"Static"},
      {ControlKind::RadioButton, L"Button"}, {ControlKind::Button, L"Button"}};
  HWND frame = Control(kModeFrame);
  ASSERT_NE(frame, nullptr);
  for (const ControlLayout& c : controls) {
    SCOPED_TRACE(c.name);
    HWND control = Control(c.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(ClassOf(control), classes.at(c.kind));
    // The radio buttons are children of the frame, so their left and top in the table count from
    // the frame and not from the window.
    EXPECT_EQ(GetParent(control), c.kind == ControlKind::RadioButton ? frame : Window());
    const RECT rect = RectInParent(control);
    EXPECT_EQ(rect.left, c.left);
    EXPECT_EQ(rect.top, c.top);
    EXPECT_EQ(rect.right - rect.left, c.width);
    // The height in the table covers the opened list, while the window rectangle of a closed
    // drop-down list is only its selection field.
    if (c.kind != ControlKind::DropDownList) {
      EXPECT_EQ(rect.bottom - rect.top, c.height);
    }
    const LONG_PTR style = StyleOf(control);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_EQ((style & WS_TABSTOP) != 0, c.tabStop);
    EXPECT_EQ(IsWindowEnabled(control) != 0, c.enabled);
    // The window text of a drop-down list is its selected item and not the text in the table.
    if (c.kind != ControlKind::DropDownList) {
      EXPECT_EQ(WindowText(control), platform::Wide(c.text));
    }
  }
  // Stated apart from the table: the loop would pass as well if the table enabled this button.
  EXPECT_FALSE(IsWindowEnabled(Control(kOtherModeRadio)));
}

// At 96 DPI; each window owns its fonts, made for its DPI, so the others' is the default GUI font's
// description, not the stock object itself.
TEST_F(Win32WindowTest, LabelsHaveA12PixelGb2312FontAndTheOthersTheDefaultGuiFont) {
  LOGFONTW defaultFont{};
  // GetObjectW returns the number of bytes it stored, so a full LOGFONTW proves that the handle is
  // a font and was read completely.
  ASSERT_EQ(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof defaultFont, &defaultFont),
            static_cast<int>(sizeof defaultFont));
  for (const ControlLayout& c : MainWindowLayout().controls) {
    SCOPED_TRACE(c.name);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(Control(c.name), WM_GETFONT, 0, 0));
    if (c.kind == ControlKind::Frame) continue;  // it shows no text
    ASSERT_NE(font, nullptr);
    LOGFONTW logFont{};
    ASSERT_EQ(GetObjectW(font, sizeof logFont, &logFont), static_cast<int>(sizeof logFont));
    if (c.kind != ControlKind::Label) {
      EXPECT_EQ(logFont.lfHeight, defaultFont.lfHeight);
      EXPECT_EQ(logFont.lfWeight, defaultFont.lfWeight);
      EXPECT_EQ(logFont.lfCharSet, defaultFont.lfCharSet);
      EXPECT_EQ(std::wstring(logFont.lfFaceName), std::wstring(defaultFont.lfFaceName));
      continue;
    }
    // A negative height is that of the characters without internal leading: 12 pixels, which at 96
    // DPI is 12 * 72 / 96 = 9 points.
    EXPECT_EQ(logFont.lfHeight, -12);
    EXPECT_EQ(logFont.lfWeight, 400);
    EXPECT_EQ(logFont.lfCharSet, GB2312_CHARSET);
    EXPECT_EQ(std::wstring(logFont.lfFaceName), L"");
  }
}

TEST_F(Win32WindowTest, ControlKindsHaveTheirStyles) {
  for (const Text& name : {kTokenEdit, kNameEdit, kDescriptionEdit, kPasswordEdit}) {
    const LONG_PTR style = StyleOf(Control(name));
    EXPECT_TRUE(style & ES_AUTOHSCROLL) << name;
    // A thin border, not a sunken edge; the edit control takes WS_BORDER out of its style and
    // draws the line itself.
    EXPECT_FALSE(GetWindowLongPtrW(Control(name), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) << name;
    ClientImage image(Control(name), 120, 24);
    // The image is 120 by 24, so (0, 0) and (119, 23) are opposite corners and must show the
    // border, while the middle must show the plain window colour.
    EXPECT_EQ(image.Pixel(0, 0), GetSysColor(COLOR_WINDOWFRAME)) << name;
    EXPECT_EQ(image.Pixel(119, 23), GetSysColor(COLOR_WINDOWFRAME)) << name;
    EXPECT_EQ(image.Pixel(60, 12), GetSysColor(COLOR_WINDOW)) << name;
    EXPECT_FALSE(style & (ES_PASSWORD | ES_NOHIDESEL | ES_MULTILINE | ES_READONLY)) << name;
  }
  for (const Text& name : {kPvpCheck, kConsoleCheck}) {
    const LONG_PTR style = StyleOf(Control(name));
    // Button types are numbers in the low bits and not separate flags, so they are masked out and
    // compared whole. Testing single bits would mix up types that share some.
    EXPECT_EQ(style & BS_TYPEMASK, BS_AUTOCHECKBOX) << name;
    EXPECT_TRUE(Has(style, BS_FLAT | BS_LEFT | BS_VCENTER)) << name;
    EXPECT_FALSE(style & (BS_LEFTTEXT | BS_PUSHLIKE)) << name;
  }
  for (const Text& name : {kSurvivalRadio, kEndlessRadio, kWildernessRadio, kOtherModeRadio}) {
    const LONG_PTR style = StyleOf(Control(name));
    EXPECT_EQ(style & BS_TYPEMASK, BS_AUTORADIOBUTTON) << name;
    EXPECT_TRUE(Has(style, BS_FLAT | BS_LEFT | BS_VCENTER)) << name;
    EXPECT_FALSE(style & (BS_LEFTTEXT | BS_PUSHLIKE)) << name;
  }
  const LONG_PTR button = StyleOf(Control(kGenerateButton));
  EXPECT_EQ(button & BS_TYPEMASK, BS_PUSHBUTTON);
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so comparing under the mask tells centred text
  // from text set to one side.
  EXPECT_EQ(button & BS_CENTER, BS_CENTER);
  EXPECT_EQ(StyleOf(Control(kModeFrame)) & SS_TYPEMASK, SS_BLACKFRAME);
  // SS_LEFT is 0, so this one comparison demands both the plain left-aligned type and no border.
  EXPECT_EQ(StyleOf(Control("标签1")) & (SS_TYPEMASK | WS_BORDER), SS_LEFT);

  const LONG_PTR combo = StyleOf(Control(kPlayersCombo));
  // The low two bits hold the combo box type: 1 simple, 2 drop-down, 3 drop-down list.
  EXPECT_EQ(combo & 3, CBS_DROPDOWNLIST);
  EXPECT_FALSE(combo & CBS_SORT);
}

// The header must have five columns, in this order and with these widths, and the list starts
// without rows.
TEST_F(Win32WindowTest, ListIsAReportWithCheckBoxesGridAndThreeColumns) {
  HWND list = Control(kModList);
  const LONG_PTR style = StyleOf(list);
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_TRUE(Has(style, LVS_SINGLESEL | LVS_NOSORTHEADER | WS_BORDER));
  EXPECT_FALSE(style & (LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_SORTASCENDING |
                        LVS_SORTDESCENDING | LVS_NOCOLUMNHEADER));
  // The extended list view styles are kept by the control and are not part of GWL_EXSTYLE, so they
  // need a message of their own.
  const LRESULT extended = SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
  EXPECT_TRUE(Has(extended, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));

  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 5);
  const wchar_t* captions[] = {L"序号", L"名称", L"类型", L"服务器副本", L"路径"};
  const int widths[] = {40, 100, 56, 72, 108};
  for (int i = 0; i < 5; ++i) {
    wchar_t text[64] = {};
    LVCOLUMNW column{};
    // The mask selects which fields the control fills in; format, width and text are all compared
    // below.
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.pszText = text;
    column.cchTextMax = 64;
    ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(std::wstring(text), captions[i]);
    EXPECT_EQ(column.cx, widths[i]);
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
  }
  EXPECT_EQ(GetListItemCount(kModList), 0);
}

namespace {

// The height of the opened drop-down list as the control reports it, for a layout that gives the
// drop-down list this height.
int DroppedHeight(int layoutHeight) {
  // A copy, so changing the height here leaves the table for the other tests as it is.
  WindowLayout layout = MainWindowLayout();
  for (ControlLayout& c : layout.controls) {
    if (c.name == kPlayersCombo) c.height = layoutHeight;
  }
  CreateMainWindow(layout);
  HWND window = FindTopLevelAnyState(GetCurrentProcessId(), L"Tamberlode");
  RECT dropped{};
  // The rectangle comes in screen coordinates, so only the difference of its edges is used.
  SendMessageW(ControlOf(window, kPlayersCombo), CB_GETDROPPEDCONTROLRECT, 0,
               reinterpret_cast<LPARAM>(&dropped));
  return dropped.bottom - dropped.top;
}

}  // namespace

TEST_F(Win32WindowTest, DropDownListIsCreatedAtLeast160PixelsTall) {
  // Compared with each other: Wine leaves the selection field out of the reported height.
  const int at160 = DroppedHeight(160);
  // Makes sure the reported height includes the list; two equal heights of a bare selection field
  // would satisfy the next check as well.
  EXPECT_GT(at160, 100);
  // A height of 20 is raised to 160, whereas 200 is above the minimum and adds its full 200 - 160
  // = 40.
  EXPECT_EQ(DroppedHeight(20), at160);
  EXPECT_EQ(DroppedHeight(200), at160 + 40);
}

TEST_F(Win32WindowTest, DropDownListHoldsSixItemsWith12Selected) {
  HWND combo = Control(kPlayersCombo);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 6);
  // Indexes start at 0, so 1 is the second item, "12".
  EXPECT_EQ(GetComboSelection(kPlayersCombo), 1);
  EXPECT_EQ(WindowText(combo), L"12");
  const Text items[] = {"6", "12", "24", "36", "48", "64"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GetComboItemText(kPlayersCombo, i), items[i]);
  // One past the last index and one before the first both give an empty text.
  EXPECT_EQ(GetComboItemText(kPlayersCombo, 6), "");
  EXPECT_EQ(GetComboItemText(kPlayersCombo, -1), "");
}

TEST_F(Win32WindowTest, FormStartsWithSurvivalCheckedAndEverythingElseEmpty) {
  EXPECT_EQ(GetChecked(kSurvivalRadio), 1);
  EXPECT_EQ(GetChecked(kEndlessRadio), 0);
  EXPECT_EQ(GetChecked(kWildernessRadio), 0);
  EXPECT_EQ(GetChecked(kOtherModeRadio), 0);
  EXPECT_EQ(GetChecked(kPvpCheck), 0);
  EXPECT_EQ(GetChecked(kConsoleCheck), 0);
  for (const Text& name : {kTokenEdit, kNameEdit, kDescriptionEdit, kPasswordEdit}) {
    EXPECT_EQ(GetControlText(name), "") << name;
  }
  SetChecked(kConsoleCheck, 1);
  EXPECT_EQ(GetChecked(kConsoleCheck), 1);
  // Asks the control directly, so the test does not rest on SetChecked and GetChecked agreeing
  // with each other.
  EXPECT_EQ(SendMessageW(Control(kConsoleCheck), BM_GETCHECK, 0, 0), BST_CHECKED);
  SetChecked(kConsoleCheck, 0);
  EXPECT_EQ(GetChecked(kConsoleCheck), 0);
}

TEST_F(Win32WindowTest, EditTextsComeBackAsCodePage936) {
  // A character outside the two-byte range travels as its four-byte form.
  const Text typed = "饥荒 server \x95\x32\x82\x36 \"x\"";
  // Written as UTF-16 straight to the control, so only the reading side, GetControlText, is under
  // test; it must return the same bytes the text started from.
  SetWindowTextW(Control(kNameEdit), platform::Wide(typed).c_str());
  EXPECT_EQ(GetControlText(kNameEdit), typed);
  // Long enough to show that the text is not cut at a small fixed length.
  const Text longText(3000, 'a');
  SetWindowTextW(Control(kDescriptionEdit), platform::Wide(longText).c_str());
  EXPECT_EQ(GetControlText(kDescriptionEdit), longText);
}

// Lookups that yield an index answer -1, as 0 would be a real item; counts and check states answer
// 0 and texts come back empty.
TEST_F(Win32WindowTest, UnknownNamesGiveEmptyResults) {
  EXPECT_EQ(GetControlText("编辑框9"), "");
  EXPECT_EQ(GetChecked("选择框9"), 0);
  EXPECT_EQ(GetComboSelection("组合框9"), -1);
  EXPECT_EQ(GetComboItemText("组合框9", 0), "");
  EXPECT_EQ(InsertListItem("超级列表框9"), -1);
  EXPECT_EQ(GetListItemCount("超级列表框9"), 0);
  EXPECT_EQ(GetListItemText("超级列表框9", 0, 0), "");
  EXPECT_FALSE(GetListItemChecked("超级列表框9", 0));
}

TEST_F(Win32WindowTest, FrameDrawsABlackOutlineOnTheButtonFace) {
  // The image has the frame's size, so 175 and 55 are its last column and row.
  ClientImage image(Control(kModeFrame), 176, 56);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  for (POINT p : {POINT{0, 0}, POINT{175, 0}, POINT{0, 55}, POINT{175, 55}, POINT{88, 0},
                  POINT{0, 28}, POINT{88, 55}, POINT{175, 28}}) {
    EXPECT_EQ(image.Pixel(p.x, p.y), RGB(0, 0, 0)) << p.x << "," << p.y;
  }
  // The points one pixel in from two corners already have the face colour, so the outline is one
  // pixel thick.
  for (POINT p : {POINT{1, 1}, POINT{174, 54}, POINT{88, 28}}) {
    EXPECT_EQ(image.Pixel(p.x, p.y), face) << p.x << "," << p.y;
  }
}
