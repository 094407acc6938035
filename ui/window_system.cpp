// The main window's behaviour that every backend shares.
// Services: PlacedControl.
#include "ui/window_system.h"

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
