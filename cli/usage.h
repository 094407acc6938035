// The layout and closing notes of the help, whose lines CLI11 draws from the declared options,
// and the text of --version.
#pragma once

#include <memory>

#include "core/text.h"

namespace CLI {
class FormatterBase;
}

// Each option's line shows its name, the name of its value ("..." when it may be repeated) and
// its description.
std::shared_ptr<CLI::FormatterBase> HelpFormatter();
Text HelpFooter();
Text VersionText();
