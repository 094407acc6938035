// The generate button: the form and the ticked mods as a request, the report as messages.
#pragma once

#include "cluster/cluster_settings.h"
#include "core/text.h"

// The modoverrides.lua text of the latest generation, for the whole run.
extern Text LastModOverrides;

// The form's values and the ticked mods, as the controls hold them.
ClusterSettings ReadForm();
// The click handler of the generate button.
void GenerateCluster();
