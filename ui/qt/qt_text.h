// Code page 936 text <-> QString, through UTF-8.
#pragma once

#include <QString>

#include "core/text.h"

namespace qt_ui {

QString ToQString(const Text& text);
Text FromQString(const QString& text);

}  // namespace qt_ui
