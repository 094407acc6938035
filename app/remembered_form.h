// The form opened with the cluster the owner runs, so every start begins where the last left.
#pragma once

#include "app/program_state.h"
#include "cluster/cluster_form.h"

// Fills the form and ticks the list from the remembered cluster (see RememberCluster); with none
// the form stays untouched. A file of it that cannot be read is reported, and the form stays
// untouched.
void ShowRememberedCluster(ProgramState& state);
// Puts the values into the form's controls: the texts, the player count (when it is an item of
// the list), the two switches and the mode (when it is one of the radios').
void ShowForm(ProgramState& state, const ClusterForm& form);
