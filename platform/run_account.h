// Which user account the program runs as, against the one whose desktop it is on. A program
// started with administrator rights by another account (Windows' "run as administrator" with an
// administrator's password typed in; sudo or pkexec on Linux) has that account's documents and
// home folders: a cluster copied there is not where the desktop user's server looks.
#pragma once

#include "core/text.h"

namespace platform {

struct RunAccount {
  // Runs with administrator rights as another account than the desktop's.
  bool elevatedAsOtherUser = false;
  Text user;         // the account the program runs as, when known
  Text desktopUser;  // the account of the desktop, when known
};

RunAccount CurrentRunAccount();

}  // namespace platform
