#include "cluster/form_values.h"

#include <algorithm>
#include <utility>

#include "core/codepage.h"

bool HoldsLineBreakOrControl(const Text& text) {
  const std::u16string units = Utf16FromAnsi(text);
  return std::any_of(units.begin(), units.end(), [](char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
  });
}

std::optional<FormField> FieldWithLineBreakOrControl(const ClusterForm& form) {
  const std::pair<FormField, const Text*> fields[] = {
      {FormField::Token, &form.clusterToken},
      {FormField::Name, &form.clusterName},
      {FormField::Description, &form.clusterDescription},
      {FormField::Password, &form.clusterPassword},
  };
  for (const auto& [field, text] : fields) {
    if (HoldsLineBreakOrControl(*text)) return field;
  }
  return std::nullopt;
}

Text FormFieldLabel(FormField field) {
  switch (field) {
    case FormField::Token:
      return "管理员票据";
    case FormField::Name:
      return "服务器名称";
    case FormField::Description:
      return "服务器描述";
    case FormField::Password:
      break;
  }
  return "服务器密码";
}
