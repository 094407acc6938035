// Windows: an elevated token of another account than the shell's.
// Services: CurrentRunAccount.
#include <windows.h>
// windows.h first.
#include <vector>

#include "platform/run_account.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

// The user of the token, as a copy of its security identifier; empty when it cannot be read.
std::vector<unsigned char> TokenUserSid(HANDLE token) {
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
  const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
  const DWORD length = GetLengthSid(user->User.Sid);
  const auto* sid = static_cast<const unsigned char*>(user->User.Sid);
  return std::vector<unsigned char>(sid, sid + length);
}

std::vector<unsigned char> ProcessUserSid(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  std::vector<unsigned char> sid = TokenUserSid(token);
  CloseHandle(token);
  return sid;
}

bool Elevated() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  TOKEN_ELEVATION elevation{};
  DWORD size = 0;
  const bool elevated =
      GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
      elevation.TokenIsElevated != 0;
  CloseHandle(token);
  return elevated;
}

Text AccountName(std::vector<unsigned char> sid) {
  if (sid.empty()) return Text();
  wchar_t name[256], domain[256];
  DWORD nameLength = 256, domainLength = 256;
  SID_NAME_USE use;
  if (!LookupAccountSidW(nullptr, sid.data(), name, &nameLength, domain, &domainLength, &use)) {
    return Text();
  }
  return FromWide(name, nameLength);
}

}  // namespace

RunAccount CurrentRunAccount() {
  RunAccount account;
  const std::vector<unsigned char> own = ProcessUserSid(GetCurrentProcess());
  account.user = AccountName(own);
  // The desktop's user is the one its shell (Explorer) runs as.
  DWORD shellProcess = 0;
  HWND shell = GetShellWindow();
  if (shell == nullptr || GetWindowThreadProcessId(shell, &shellProcess) == 0) return account;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, shellProcess);
  if (process == nullptr) return account;
  const std::vector<unsigned char> desktop = ProcessUserSid(process);
  CloseHandle(process);
  if (own.empty() || desktop.empty()) return account;
  account.desktopUser = AccountName(desktop);
  account.elevatedAsOtherUser = own != desktop && Elevated();
  return account;
}

}  // namespace platform
