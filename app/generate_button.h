// The generate button: the form and the ticked mods as a request, the report as messages.
#pragma once

#include "app/program_state.h"
#include "cluster/cluster_form.h"

// The form's values and the ticked mods, as the controls hold them.
ClusterForm ReadForm(const ProgramState& state);
// The click handler of the generate button.
void GenerateCluster(ProgramState& state);
