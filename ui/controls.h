// The main window's controls, addressed by the names of the layout table.
#pragma once

#include "core/text.h"

// Control access, by control name. Checked states are 1 and 0. The text of a drop-down list is
// that of its selected item. Setting a value runs no handler.
Text GetControlText(const Text& name);
// The text of an edit box, or the caption of a label.
void SetControlText(const Text& name, const Text& text);
// Whether the control takes input; a disabled one shows so, and a click on it does nothing.
void SetControlEnabled(const Text& name, bool enabled);
int GetChecked(const Text& name);
void SetChecked(const Text& name, int checked);
int GetComboSelection(const Text& name);
Text GetComboItemText(const Text& name, int index);
// Selects the drop-down item at the index (counted from 0); -1 selects none.
void SetComboSelection(const Text& name, int index);

// The report list; rows and columns count from 0.
int InsertListItem(const Text& name);
// Removes every row.
void ClearListItems(const Text& name);
int GetListItemCount(const Text& name);
void SetListItemText(const Text& name, int row, int column, const Text& text);
Text GetListItemText(const Text& name, int row, int column);
bool GetListItemChecked(const Text& name, int row);
void SetListItemChecked(const Text& name, int row, bool checked);

// The text shown while the pointer rests on the row; empty: none.
void SetListItemHover(const Text& name, int row, const Text& text);

// The row of the list that is selected; -1 when none is.
int GetListSelection(const Text& name);
// Widens the list's columns to their texts, but the last, which takes what room is left.
void FitListColumns(const Text& name);
