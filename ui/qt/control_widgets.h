// One widget per control of the layout table, and whether its caption fits its size.
#pragma once

#include <QFont>
#include <QWidget>

#include "ui/window_system.h"

namespace qt_ui {

// The widget of the control, with its name as objectName, its start state and focus policy, placed
// at its layout position inside the parent.
QWidget* CreateControl(const ControlLayout& control, QWidget* parent);
// Labels: 12-pixel characters in a Chinese face, normal weight.
QFont LabelFont();
// Whether the control's caption, in the widget's current font, fits its layout size unclipped.
bool CaptionFits(const ControlLayout& control, const QWidget* widget);
// Fits a drop-down list's closed box to its font: the layout height is that of the opened list.
void FitDropDownHeight(const ControlLayout& control, QWidget* widget);

}  // namespace qt_ui
