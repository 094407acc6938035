// The texts of --help and --version.
#pragma once

#include "core/text.h"

Text UsageText();
Text VersionText();
