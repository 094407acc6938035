// The lists of who may play (admins, whitelist, blocklist) and the whitelist's places, shown in
// the dialog of lists and kept with the form for the generation.
#pragma once

#include <array>
#include <vector>

#include "app/program_state.h"
#include "core/text.h"
#include "ui/lists_dialog.h"

// The dialog of the lists (in the order of kPlayerLists) with the whitelist's places, from 0 to
// the player count.
ListsDialog PlayersDialogOf(const std::array<std::vector<Text>, 3>& lists, int whitelistSlots,
                            int maxPlayers);
// The handler of the players button: the lists of the remembered cluster with what this run
// changed in them; what the user changes in the dialog joins those changes.
void OnPlayersButton(ProgramState& state);
