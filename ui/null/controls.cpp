// Services: GetControlText, SetControlText, SetControlEnabled, GetChecked, SetChecked,
// GetComboSelection, GetComboItemText, SetComboSelection, InsertListItem, ClearListItems,
// GetListItemCount, SetListItemText, GetListItemText, GetListItemChecked, SetListItemChecked,
// SetListItemHover, GetListSelection, FitListColumns.
#include "ui/controls.h"

#include "ui/null/state.h"

using null_ui::Control;
using null_ui::Find;
using null_ui::Row;

Text GetControlText(const Text& name) {
  Control* c = Find(name);
  if (c == nullptr) return Text();
  if (c->layout.kind == ControlKind::DropDownList) return GetComboItemText(name, c->selection);
  return c->text;
}

int GetChecked(const Text& name) {
  Control* c = Find(name);
  return c == nullptr ? 0 : c->checked;
}

void SetChecked(const Text& name, int checked) {
  if (Control* c = Find(name)) c->checked = checked ? 1 : 0;
}

void SetControlText(const Text& name, const Text& text) {
  Control* c = Find(name);
  if (c != nullptr &&
      (c->layout.kind == ControlKind::EditBox || c->layout.kind == ControlKind::Label)) {
    c->text = text;
  }
}

void SetControlEnabled(const Text& name, bool enabled) {
  if (Control* c = Find(name)) c->layout.enabled = enabled;
}

void SetComboSelection(const Text& name, int index) {
  Control* c = Find(name);
  if (c == nullptr || c->layout.kind != ControlKind::DropDownList) return;
  c->selection = index >= 0 && index < static_cast<int>(c->layout.items.size()) ? index : -1;
}

int GetComboSelection(const Text& name) {
  Control* c = Find(name);
  return c == nullptr ? -1 : c->selection;
}

Text GetComboItemText(const Text& name, int index) {
  Control* c = Find(name);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->layout.items.size())) return Text();
  return c->layout.items[static_cast<size_t>(index)];
}

int InsertListItem(const Text& name) {
  Control* c = Find(name);
  if (c == nullptr) return -1;
  c->rows.push_back(Row{std::vector<Text>(c->layout.items.size()), false, Text()});
  return static_cast<int>(c->rows.size()) - 1;
}

void ClearListItems(const Text& name) {
  if (Control* c = Find(name)) {
    c->rows.clear();
    c->selectedRow = -1;
  }
}

int GetListItemCount(const Text& name) {
  Control* c = Find(name);
  return c == nullptr ? 0 : static_cast<int>(c->rows.size());
}

namespace {

Row* FindRow(const Text& name, int row) {
  Control* c = Find(name);
  if (c == nullptr || row < 0 || row >= static_cast<int>(c->rows.size())) return nullptr;
  return &c->rows[static_cast<size_t>(row)];
}

}  // namespace

void SetListItemText(const Text& name, int row, int column, const Text& text) {
  Row* r = FindRow(name, row);
  if (r == nullptr || column < 0 || column >= static_cast<int>(r->cells.size())) return;
  r->cells[static_cast<size_t>(column)] = text;
}

Text GetListItemText(const Text& name, int row, int column) {
  Row* r = FindRow(name, row);
  if (r == nullptr || column < 0 || column >= static_cast<int>(r->cells.size())) return Text();
  return r->cells[static_cast<size_t>(column)];
}

bool GetListItemChecked(const Text& name, int row) {
  Row* r = FindRow(name, row);
  return r != nullptr && r->checked;
}

void SetListItemChecked(const Text& name, int row, bool checked) {
  if (Row* r = FindRow(name, row)) r->checked = checked;
}

void SetListItemHover(const Text& name, int row, const Text& text) {
  if (Row* r = FindRow(name, row)) r->hover = text;
}

int GetListSelection(const Text& name) {
  Control* c = Find(name);
  return c == nullptr ? -1 : c->selectedRow;
}

void FitListColumns(const Text&) {}
