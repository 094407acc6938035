// What the dialogs whose changes wait for a generation say while the dedicated server runs the
// cluster: it writes the world's settings and its lists back, so a change counts only once it has
// stopped and the cluster is generated again.
#pragma once

#include "app/program_state.h"
#include "core/text.h"

// One line for the top of such a dialog while a server under the server root runs the cluster;
// empty while none does.
Text ServerRunningNotice(const ProgramState& state);
