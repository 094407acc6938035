// A folder of its own for one run of the program: a copy of tamberlode.exe, its settings file,
// and the game client's and server's folders that the settings point at.
#pragma once

#include <string>

#include "core/text.h"
#include "tests/support/test_support.h"

// The program under test, as named on the test program's command line.
const std::wstring& ProgramUnderTest();
void SetProgramUnderTest(const std::wstring& path);
// tamberlode-cli.exe, as named on the command line.
const std::wstring& CommandLineProgramUnderTest();
void SetCommandLineProgramUnderTest(const std::wstring& path);

class RunFolder {
 public:
  RunFolder();

  const Text& Root() const { return root_.Path(); }
  Text Run() const { return root_ / "运行"; }
  Text Client() const { return root_ / "客户端"; }
  Text Server() const { return root_ / "服务器"; }
  Text Program() const { return Run() + "\\tamberlode.exe"; }
  Text Settings() const { return Run() + "\\tamberlode.ini"; }

  // Writes tamberlode.ini in code page 936 with CR LF line ends: section 1 with the client root,
  // the server root (each only when asked for) and the cluster key.
  void WriteSettings(bool withClient, bool withServer, const Text& clusterKey);
  // A mod folder under the client's mods folder with a modinfo.lua (UTF-8, CR LF) and a script.
  void AddClientMod(const Text& folder, const std::string& utf8Name, bool requiredByClients);

 private:
  TempFolder root_;
};

// UTF-8 bytes of a u8 literal.
std::string Utf8(std::u8string_view text);
