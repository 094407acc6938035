// Services: CreateControl, LabelFont, CaptionFits, FitDropDownHeight.
#include "ui/qt/control_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <limits>

#include "ui/qt/qt_text.h"
#include "ui/qt/widgets.h"
#include "ui/window_system.h"

namespace qt_ui {

namespace {

QStringList ToQStrings(const std::vector<Text>& texts) {
  QStringList list;
  for (const Text& text : texts) list.append(ToQString(text));
  return list;
}

QWidget* MakeWidget(const ControlLayout& c, QWidget* parent) {
  const QString text = ToQString(c.text);
  switch (c.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(text, parent);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      label->setFont(LabelFont());
      return label;
    }
    case ControlKind::EditBox: {
      auto* edit = new QLineEdit(text, parent);
      edit->setEchoMode(QLineEdit::Normal);
      edit->setMaxLength(std::numeric_limits<int>::max());
      return edit;
    }
    case ControlKind::ListView:
      return new ReportList(ToQStrings(c.items), c.columnWidths, parent);
    case ControlKind::DropDownList: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(false);
      combo->addItems(ToQStrings(c.items));
      combo->setCurrentIndex(c.selected);
      return combo;
    }
    case ControlKind::CheckBox: {
      auto* check = new QCheckBox(text, parent);
      check->setChecked(c.checked);
      return check;
    }
    case ControlKind::Frame:
      return new OutlineFrame(parent);
    case ControlKind::RadioButton: {
      auto* radio = new GroupRadioButton(text, parent);
      radio->setAutoExclusive(false);
      radio->setChecked(c.checked);
      return radio;
    }
    case ControlKind::Button: {
      auto* button = new QPushButton(text, parent);
      button->setAutoDefault(false);
      button->setDefault(false);
      return button;
    }
  }
  return new QWidget(parent);
}

Qt::FocusPolicy FocusPolicyOf(const ControlLayout& c) {
  if (c.tabStop) return Qt::StrongFocus;
  if (c.kind == ControlKind::Label || c.kind == ControlKind::Frame) return Qt::NoFocus;
  return Qt::ClickFocus;  // reached by the mouse only
}

}  // namespace

QWidget* CreateControl(const ControlLayout& c, QWidget* parent) {
  QWidget* widget = MakeWidget(c, parent);
  widget->setObjectName(ToQString(c.name));
  widget->setFocusPolicy(FocusPolicyOf(c));
  widget->setEnabled(c.enabled);
  widget->setGeometry(c.left, c.top, c.width, c.height);
  return widget;
}

QFont LabelFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                    QStringLiteral("Noto Sans CJK")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  font.setWeight(QFont::Normal);
  return font;
}

bool CaptionFits(const ControlLayout& c, const QWidget* widget) {
  const QFontMetrics metrics = widget->fontMetrics();
  const QStyle* style = widget->style();
  const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
  const QString text = ToQString(c.text);
  switch (c.kind) {
    case ControlKind::Label:
      return metrics.horizontalAdvance(text) <= c.width && metrics.height() <= c.height;
    case ControlKind::EditBox:
      return metrics.height() + 2 * frame <= c.height;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
      // The style's caption area beside the indicator, at the layout size.
      QStyleOptionButton option;
      option.initFrom(widget);
      option.rect = QRect(0, 0, c.width, c.height);
      option.text = text;
      const QRect room =
          style->subElementRect(c.kind == ControlKind::CheckBox ? QStyle::SE_CheckBoxContents
                                                                : QStyle::SE_RadioButtonContents,
                                &option, widget);
      return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= c.height;
    }
    case ControlKind::Button: {
      const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, widget);
      return metrics.horizontalAdvance(text) + 2 * margin <= c.width &&
             metrics.height() + 2 * frame <= c.height;
    }
    case ControlKind::DropDownList:
      return widget->sizeHint().width() <= c.width;
    case ControlKind::ListView: {
      const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, widget);
      for (size_t i = 0; i < c.items.size() && i < c.columnWidths.size(); ++i) {
        if (metrics.horizontalAdvance(ToQString(c.items[i])) + 2 * margin > c.columnWidths[i]) {
          return false;
        }
      }
      return true;
    }
    case ControlKind::Frame:
      return true;
  }
  return true;
}

void FitDropDownHeight(const ControlLayout& c, QWidget* widget) {
  widget->setGeometry(c.left, c.top, c.width, widget->sizeHint().height());
}

}  // namespace qt_ui
