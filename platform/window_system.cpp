// Window-system behaviour that every backend shares.
// Services: ShowMessage, PlacedControl, ChoiceHoverText.
#include "platform/window_backend.h"

MessageAnswer ShowMessage(const Text& text, MessageButtons buttons, const Text& title,
                          bool ownedByMainWindow) {
  return ShowMessageBox(text, buttons, title.empty() ? kDefaultMessageTitle : title,
                        ownedByMainWindow);
}

ControlRect PlacedControl(const ControlLayout& control, int dx, int dy) {
  ControlRect rect{control.left, control.top, control.width, control.height};
  // Following the right (or bottom) edge moves the control; following both stretches it.
  if (control.anchors & kAnchorRight) {
    if (control.anchors & kAnchorLeft) {
      rect.width += dx;
    } else {
      rect.left += dx;
    }
  }
  if (control.anchors & kAnchorBottom) {
    if (control.anchors & kAnchorTop) {
      rect.height += dy;
    } else {
      rect.top += dy;
    }
  }
  return rect;
}

Text ChoiceHoverText(const ChoiceRow& row, int selected) {
  Text text = row.hover;
  if (selected >= 0 && selected < static_cast<int>(row.hovers.size()) &&
      !row.hovers[static_cast<size_t>(selected)].empty()) {
    text += (text.empty() ? "" : "\n") + row.hovers[static_cast<size_t>(selected)];
  }
  return text;
}
