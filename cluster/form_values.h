// The form's texts each go into one line of cluster.ini or cluster_token.txt: a line end or
// another control character in one would end that line and start one of its own. The window and
// the command line refuse such a value with the same check.
#pragma once

#include <optional>

#include "cluster/cluster_form.h"
#include "core/text.h"

enum class FormField { Token, Name, Description, Password };

// Whether the text holds a line end (CR, LF, U+0085, U+2028, U+2029) or another control
// character (U+0000 to U+001F, U+007F to U+009F).
bool HoldsLineBreakOrControl(const Text& text);
// The first field of the form whose text holds one; nullopt when every text can be written.
std::optional<FormField> FieldWithLineBreakOrControl(const ClusterForm& form);
// The field's label on the form, without its colon ("服务器名称").
Text FormFieldLabel(FormField field);
