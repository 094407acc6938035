// Services: ToQString, FromQString.
#include "ui/qt/qt_text.h"

#include <QByteArray>

#include "core/codepage.h"

namespace qt_ui {

QString ToQString(const Text& text) {
  const Bytes utf8 = AnsiToUtf8Bytes(text);
  return QString::fromUtf8(utf8.data.data(), static_cast<qsizetype>(utf8.data.size()));
}

Text FromQString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return Utf8ToAnsi(Text(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace qt_ui
