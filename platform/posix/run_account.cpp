// Linux: root through sudo or pkexec, started by another user.
// Services: CurrentRunAccount.
#include "platform/run_account.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/codepage.h"

namespace platform {

namespace {

Text UserName(uid_t uid) {
  const passwd* entry = getpwuid(uid);
  return entry == nullptr ? Text() : Utf8ToAnsi(entry->pw_name);
}

}  // namespace

RunAccount CurrentRunAccount() {
  RunAccount account;
  account.user = UserName(geteuid());
  if (geteuid() != 0) return account;
  // The user who started it, as sudo and pkexec leave it.
  for (const char* variable : {"SUDO_UID", "PKEXEC_UID"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    char* end = nullptr;
    const unsigned long uid = std::strtoul(value, &end, 10);
    if (*end != '\0' || uid == 0) continue;
    account.elevatedAsOtherUser = true;
    account.desktopUser = UserName(static_cast<uid_t>(uid));
    if (account.desktopUser.empty()) account.desktopUser = std::to_string(uid);
    break;
  }
  return account;
}

}  // namespace platform
