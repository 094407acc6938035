// A generation from request to report, on temporary trees: what it copies and writes, and that a
// failure at any step leaves every later place as it was, with no temporary file behind.
#include "cluster/generate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cluster/cluster_writer.h"
#include "cluster/generate_messages.h"
#include "platform/file_calls.h"
#include "platform/folder_lock.h"
#include "platform/native_paths.h"
#include "platform/user_paths.h"
#include "tests/support/expected_cluster.h"
#include "tests/support/faults.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/win32/long_paths.h"
#include "platform/win32/wide.h"
#else
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

const std::string kBig(64 * 1024, 'b');

// A file of exactly that name in the folder, written, read and listed past the plain form's rules
// (on Windows through the long form), as a mod's author or a copy from Linux can leave it.
#ifdef _WIN32
std::wstring ExactPath(const Text& folder, const Text& name) {
  return L"\\\\?\\" + platform::Wide(folder) + L"\\" + platform::Wide(name);
}
#endif

void WriteExactName(const Text& folder, const Text& name, const std::string& bytes) {
#ifdef _WIN32
  HANDLE file = CreateFileW(ExactPath(folder, name).c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size()) << name;
#else
  WriteTestFile(folder + "\\" + name, bytes);
#endif
}

std::string ReadExactName(const Text& folder, const Text& name) {
#ifdef _WIN32
  HANDLE file = CreateFileW(ExactPath(folder, name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) bytes.append(buffer, n);
  CloseHandle(file);
  return bytes;
#else
  return ReadTestFile(folder + "\\" + name);
#endif
}

// The names in the folder, sorted.
std::vector<Text> ListedNames(const Text& folder) {
  std::vector<Text> names;
#ifdef _WIN32
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(ExactPath(folder, "*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = data.cFileName;
    if (name != L"." && name != L"..") names.push_back(platform::FromWide(name));
  } while (FindNextFileW(search, &data));
  FindClose(search);
#else
  for (const auto& entry : fs::directory_iterator(platform::NativePath(folder))) {
    names.push_back(platform::PathText(entry.path().filename()));
  }
#endif
  std::sort(names.begin(), names.end());
  return names;
}

// Removes what the folder's removal by the plain form could not.
void RemoveExactName(const Text& folder, const Text& name) {
#ifdef _WIN32
  DeleteFileW(ExactPath(folder, name).c_str());
#else
  (void)folder;
  (void)name;
#endif
}

class GenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTestFile(Client("workshop-1\\modinfo.lua"),
                  "name = \"One\"\nall_clients_require_mod = true\n");
    WriteTestFile(Client("workshop-1\\scripts\\main.lua"), "return 1\n");
    WriteTestFile(Client("workshop-1\\big.bin"), kBig);
    WriteTestFile(Client("workshop-2\\modinfo.lua"),
                  "name = \"Two\"\nall_clients_require_mod = true\n");
    WriteTestFile(Client("workshop-2\\images\\icon.tex"), std::string("\0\1\2", 3));
    // What an earlier generation and the server's owner left.
    WriteTestFile(Server("workshop-1\\scripts\\main.lua"), "return 0 -- old\n");
    WriteTestFile(Server("workshop-1\\only_on_the_server.lua"), "kept\n");
    // Clusters of an earlier generation with another form, which the owner did not edit.
    ClusterForm earlierForm;
    earlierForm.clusterName = "earlier";
    earlierForm.modKeys.push_back("workshop-1");
    LuaJobClient reader(TestReader());
    for (const ClusterFile& file :
         ClusterFiles(earlierForm, "oldoldoldoldol", {}, {}, OwnerCluster(), reader)) {
      WriteTestFile(Local(file.relativePath), file.bytes.data);
      WriteTestFile(ServerCopy(file.relativePath), file.bytes.data);
    }
    WriteTestFile(ServerCopy("Master\\save\\session\\0000000002"), "the world");
    WriteTestFile(ServerCopy("adminlist.txt"), "KU_owner\n");
    // The run folder's lock file is there from an earlier run, as after any generation.
    FolderLock earlier(temp_ / "run");
  }

  Text Client(const Text& relative) const { return temp_ / ("client\\mods\\" + relative); }
  Text Server(const Text& relative) const { return temp_ / ("server\\mods\\" + relative); }
  Text Local(const Text& relative) const { return temp_ / ("run\\MyDediServer\\" + relative); }
  Text ServerCopyCluster() const {
    return temp_ / "documents\\Klei\\DoNotStarveTogetherRail\\MyDediServer";
  }
  Text ServerCopy(const Text& relative) const { return ServerCopyCluster() + "\\" + relative; }

  // The tests' full form.
  GenerateRequest Request() const {
    GenerateRequest request;
    request.reader = TestReader();
    request.form.clusterToken = "pds-g^token";
    request.form.modKeys.push_back("workshop-1");
    request.form.modKeys.push_back("workshop-2");
    request.form.clusterName = "我的服务器";
    request.form.clusterPassword = "pw";
    request.form.maxPlayers = 24;
    request.form.pvp = true;
    request.form.gameMode = 2;
    request.clientRoot = temp_ / "client";
    request.serverRoot = temp_ / "server";
    request.runFolder = temp_ / "run";
    request.clusterKey = "abcdefghijklmn";
    request.serverCluster = ServerCopyCluster();
    return request;
  }

  TempFolder temp_;
};

TEST_F(GenerateTest, CopiesTheModsWritesBothClustersAndKeepsWhatOthersPutThere) {
  const GenerateReport report = Generate(Request());
  ASSERT_EQ(report.outcome, GenerateOutcome::ServerCopyWritten) << report.failedItems.size();
  EXPECT_EQ(GenerateMessages(report),
            std::vector<Text>{"创建存档完成，路径：" +
                              temp_.Shown("documents/Klei/DoNotStarveTogetherRail/MyDediServer")});
  EXPECT_EQ(ReadTestFile(Server("workshop-1\\scripts\\main.lua")), "return 1\n");
  EXPECT_EQ(ReadTestFile(Server("workshop-1\\big.bin")), kBig);
  EXPECT_EQ(ReadTestFile(Server("workshop-2\\images\\icon.tex")), std::string("\0\1\2", 3));
  EXPECT_EQ(ReadTestFile(Server("workshop-1\\only_on_the_server.lua")), "kept\n");
  ExpectFullFormCluster(temp_ / "run\\MyDediServer");
  ExpectFullFormCluster(ServerCopyCluster());
  EXPECT_EQ(ReadTestFile(ServerCopy("Master\\save\\session\\0000000002")), "the world");
  EXPECT_EQ(ReadTestFile(ServerCopy("adminlist.txt")), "KU_owner\n");
  EXPECT_EQ(TemporaryFilesUnder(temp_.Path()), std::vector<std::string>());
}

// The three places a generation writes, in order, and a fault in each.
enum class Place { Mods, LocalCluster, ServerCopyCluster };

struct FaultCase {
  const char* what;
  Place place;
};

class GenerateFaultTest : public GenerateTest, public ::testing::WithParamInterface<FaultCase> {
 protected:
  // Runs the generation with a write failing part way through the place.
  GenerateReport GenerateWithFault(Place place, const std::function<void()>& beforeRun) {
    GenerateRequest request = Request();
#ifndef _WIN32
    // A full disk refuses the mod's big file, or the local cluster's bigger token; a folder where
    // the documents token must go fails that write after others were written.
    std::uint64_t limit = 0;
    if (place == Place::Mods) limit = kBig.size() / 2;
    if (place == Place::LocalCluster) {
      request.form.clusterToken = kBig + kBig;
      limit = kBig.size() + 1024;
    }
    if (place == Place::ServerCopyCluster) {
      fs::remove(platform::NativePath(ServerCopy("cluster_token.txt")));
      MakeTestFolders(ServerCopy("cluster_token.txt"));
    }
    beforeRun();
    std::unique_ptr<FileSizeLimit> full;
    if (limit > 0) full = std::make_unique<FileSizeLimit>(limit);
    return Generate(request);
#else
    // Another program holds one of the place's files open.
    const Text held = place == Place::Mods           ? Server("workshop-1\\scripts\\main.lua")
                      : place == Place::LocalCluster ? Local("Caves\\server.ini")
                                                     : ServerCopy("Caves\\server.ini");
    beforeRun();
    // The cluster files are read before anything is written; they are held as a scanner holds them.
    HeldFile file(held, true);
    EXPECT_TRUE(file.Held());
    return Generate(request);
#endif
  }
};

TEST_P(GenerateFaultTest, LeavesThatPlaceAndEveryLaterOneAsItWas) {
  const Place place = GetParam().place;
  std::map<std::string, std::string> serverBefore, localBefore, serverCopyBefore;
  const GenerateReport report = GenerateWithFault(place, [&] {
    serverBefore = TreeSnapshot(temp_ / "server");
    localBefore = TreeSnapshot(temp_ / "run\\MyDediServer");
    serverCopyBefore = TreeSnapshot(ServerCopyCluster());
  });

  EXPECT_FALSE(Succeeded(report));
  const std::vector<Text> messages = GenerateMessages(report);
  ASSERT_EQ(messages.size(), 1u) << "only the failure is told";
  // The folder the server reads is the documents folder on Windows, the home folder on Linux.
#ifdef _WIN32
  const Text copyFailed = "复制存档到文档文件夹失败：";
#else
  const Text copyFailed = "复制存档到主文件夹失败：";
#endif
  const Text expected =
      place == Place::ServerCopyCluster ? copyFailed : Text("生成存档失败，以下项目未完成：");
  EXPECT_EQ(messages[0].rfind(expected, 0), 0u) << messages[0];
  // Why it failed: another program holds the file (Windows), the disk is full, or a folder stands
  // where a cluster file goes (Linux).
  ASSERT_EQ(report.failedItems.size(), 1u);
#ifdef _WIN32
  EXPECT_EQ(report.failedItems[0].fault, FileFault::InUse);
  EXPECT_NE(messages[0].find("文件被其他程序占用"), Text::npos) << messages[0];
#else
  const FileFault why =
      place == Place::ServerCopyCluster ? FileFault::FolderInTheWay : FileFault::DiskFull;
  EXPECT_EQ(report.failedItems[0].fault, why);
  EXPECT_NE(
      messages[0].find(place == Place::ServerCopyCluster ? "这里是一个同名的文件夹"
                                                         : "磁盘已满（腾出磁盘空间后再生成）："),
      Text::npos)
      << messages[0];
#endif
  EXPECT_TRUE(report.notRestored.empty());
  if (place == Place::Mods) {
    EXPECT_EQ(TreeSnapshot(temp_ / "server"), serverBefore);
  } else {
    EXPECT_EQ(ReadTestFile(Server("workshop-1\\scripts\\main.lua")), "return 1\n");
  }
  if (place != Place::ServerCopyCluster) {
    EXPECT_EQ(TreeSnapshot(temp_ / "run\\MyDediServer"), localBefore);
  } else {
    ExpectFullFormCluster(temp_ / "run\\MyDediServer");
  }
  EXPECT_EQ(TreeSnapshot(ServerCopyCluster()), serverCopyBefore);
  EXPECT_EQ(TemporaryFilesUnder(temp_.Path()), std::vector<std::string>());
}

INSTANTIATE_TEST_SUITE_P(Places, GenerateFaultTest,
                         ::testing::Values(FaultCase{"mods", Place::Mods},
                                           FaultCase{"local", Place::LocalCluster},
                                           FaultCase{"documents", Place::ServerCopyCluster}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           return std::string(info.param.what);
                         });

// Every place a generation writes is checked before the first copy: one that cannot be written
// (Program Files, a documents folder under Controlled Folder Access) stops it with nothing done.
class UnwritablePlaceTest : public GenerateTest, public ::testing::WithParamInterface<Place> {};

TEST_P(UnwritablePlaceTest, IsNamedWithItsCauseBeforeAnythingIsWritten) {
  const Text place = GetParam() == Place::Mods           ? temp_ / "server\\mods"
                     : GetParam() == Place::LocalCluster ? temp_ / "run\\MyDediServer"
                                                         : ServerCopyCluster();
  const auto before = TreeSnapshot(temp_.Path());
  GenerateReport report;
  {
#ifdef _WIN32
    // Wine applies no access rights: the system's answer is put in the way of the trial file the
    // generation writes there.
    FileCallFaults faults;
    faults.Fail(platform::FileCall::Create, -1, FileFault::AccessDenied,
                platform::FromWide(platform::LongPath(place)).substr(4));
    report = Generate(Request());
#else
    fs::permissions(platform::NativePath(place),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    {
      PermissionsHold asAnyUser;
      report = Generate(Request());
    }
    fs::permissions(platform::NativePath(place), fs::perms::owner_write, fs::perm_options::add);
#endif
  }
  EXPECT_EQ(report.outcome, GenerateOutcome::Failed);
  EXPECT_EQ(report.failedItems, (std::vector<FileFailure>{{place, FileFault::AccessDenied}}));
  EXPECT_EQ(GenerateMessages(report),
            std::vector<Text>{"生成存档失败，以下项目未完成：\r\n"
                              "没有读写权限（换一个你的账户可以读写的文件夹，不要用 Program Files "
                              "或只读的磁盘）：\r\n" +
                              platform::UserPath(place)});
  EXPECT_EQ(TreeSnapshot(temp_.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Places, UnwritablePlaceTest,
                         ::testing::Values(Place::Mods, Place::LocalCluster,
                                           Place::ServerCopyCluster),
                         [](const ::testing::TestParamInfo<Place>& info) {
                           return std::string(info.param == Place::Mods           ? "mods"
                                              : info.param == Place::LocalCluster ? "local"
                                                                                  : "documents");
                         });

// A scanner or sync client holds a new file for a moment: the rename or copy is tried again.
TEST_F(GenerateTest, AFileHeldForAMomentIsWaitedFor) {
  for (const platform::FileCall call : {platform::FileCall::Rename, platform::FileCall::Copy}) {
    WriteTestFile(Client("workshop-2\\images\\icon.tex"), "changed " + std::to_string(int(call)));
    FileCallFaults faults;
    faults.Fail(call, 3, FileFault::InUse);
    const GenerateReport report = Generate(Request());
    EXPECT_EQ(report.outcome, GenerateOutcome::ServerCopyWritten) << int(call);
    EXPECT_EQ(faults.Failed(call), 3);
    EXPECT_EQ(ReadTestFile(Server("workshop-2\\images\\icon.tex")),
              "changed " + std::to_string(int(call)));
  }
  EXPECT_EQ(TemporaryFilesUnder(temp_.Path()), std::vector<std::string>());
}

// A file held for good: after about two seconds it counts as failed, and the mods already put in
// place are put back, so every mod of the server is as it was.
TEST_F(GenerateTest, AFileHeldForGoodPutsEveryModBackAndIsNamedWithItsCause) {
  ASSERT_TRUE(Succeeded(Generate(Request())));
  WriteTestFile(Client("workshop-1\\scripts\\main.lua"), "return 2\n");
  WriteTestFile(Client("workshop-1\\new.lua"), "new\n");
  WriteTestFile(Client("workshop-2\\images\\icon.tex"), "new icon");
  const auto before = TreeSnapshot(temp_ / "server");
  const auto stamps = StampsUnder(temp_ / "server");
  GenerateReport report;
  {
    FileCallFaults faults;
    faults.Fail(platform::FileCall::Rename, -1, FileFault::InUse, "workshop-2\\images\\icon.tex");
    report = Generate(Request());
  }
  EXPECT_EQ(report.outcome, GenerateOutcome::Failed);
  EXPECT_EQ(report.failedItems,
            (std::vector<FileFailure>{{Server("workshop-2\\images\\icon.tex"), FileFault::InUse}}));
  EXPECT_TRUE(report.notRestored.empty());
  EXPECT_TRUE(report.copiedMods.empty());
  EXPECT_EQ(TreeSnapshot(temp_ / "server"), before);
  EXPECT_EQ(StampsUnder(temp_ / "server"), stamps) << "the old files themselves are back";
  EXPECT_EQ(TemporaryFilesUnder(temp_.Path()), std::vector<std::string>());
  EXPECT_EQ(GenerateMessages(report),
            std::vector<Text>{"生成存档失败，以下项目未完成：\r\n"
                              "文件被其他程序占用（关闭正在使用它的游戏或服务器后再生成；杀毒或同步"
                              "软件正在扫描它时也会这样，稍后再试即可）：\r\n" +
                              temp_.Shown("server/mods/workshop-2/images/icon.tex")});
}

// When a file cannot even be put back, the user is told plainly that its mod is now mixed.
TEST_F(GenerateTest, AFileThatCannotBePutBackIsToldAsSuch) {
  ASSERT_TRUE(Succeeded(Generate(Request())));
  WriteTestFile(Client("workshop-1\\scripts\\main.lua"), "return 2\n");
  WriteTestFile(Client("workshop-2\\images\\icon.tex"), "new icon");
  GenerateReport report;
  {
    FileCallFaults faults;
    faults.Fail(platform::FileCall::Rename, -1, FileFault::InUse, "workshop-2\\images\\icon.tex");
    // The new main.lua is put in place; putting the old one back is refused.
    faults.Fail(platform::FileCall::Rename, -1, FileFault::InUse, "workshop-1\\scripts\\main.lua",
                1);
    report = Generate(Request());
  }
  EXPECT_EQ(report.outcome, GenerateOutcome::Failed);
  EXPECT_EQ(
      report.notRestored,
      (std::vector<FileFailure>{{Server("workshop-1\\scripts\\main.lua"), FileFault::InUse}}));
  EXPECT_EQ(ReadTestFile(Server("workshop-1\\scripts\\main.lua")), "return 2\n")
      << "a whole new file, not a part";
  const std::vector<Text> messages = GenerateMessages(report);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("\r\n以下文件没能恢复原样，它们所在的模组或存档现在新旧文件混杂；"
                             "请排除上述问题后重新生成一次：\r\n文件被其他程序占用"),
            Text::npos)
      << messages[0];
  EXPECT_NE(messages[0].find(temp_.Shown("server/mods/workshop-1/scripts/main.lua")), Text::npos);
}

TEST_F(GenerateTest, ReadOnlyAndHiddenServerFilesAreReplaced) {
  const Text mainLua = Server("workshop-1\\scripts\\main.lua");
  WriteTestFile(Server("workshop-1\\modinfo.lua"), "old");
#ifdef _WIN32
  ASSERT_TRUE(SetFileAttributesW(platform::Wide(mainLua).c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(SetFileAttributesW(platform::Wide(Server("workshop-1\\modinfo.lua")).c_str(),
                                 FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
#else
  fs::permissions(platform::NativePath(mainLua), fs::perms::owner_read);
#endif
  for (int run = 1; run <= 2; ++run) {
    ASSERT_TRUE(Succeeded(Generate(Request()))) << "run " << run;
    EXPECT_EQ(ReadTestFile(mainLua), "return 1\n");
    EXPECT_EQ(ReadTestFile(Server("workshop-1\\modinfo.lua")),
              "name = \"One\"\nall_clients_require_mod = true\n");
    // The next run finds the source changed again.
    WriteTestFile(Client("workshop-1\\modinfo.lua"),
                  "name = \"One\"\nall_clients_require_mod = true\n");
  }
}

#ifndef _WIN32
TEST_F(GenerateTest, ALinkAtAClusterFileIsReplacedAndItsTargetUntouched) {
  const Text outside = temp_ / "somewhere\\notes.txt";
  WriteTestFile(outside, "my notes");
  fs::remove(platform::NativePath(ServerCopy("cluster_token.txt")));
  fs::create_symlink(platform::NativePath(outside),
                     platform::NativePath(ServerCopy("cluster_token.txt")));
  ASSERT_TRUE(Succeeded(Generate(Request())));
  EXPECT_EQ(ReadTestFile(outside), "my notes");
  struct stat info {};
  ASSERT_EQ(stat(platform::NativePath(outside).c_str(), &info), 0);
  EXPECT_NE(info.st_mode & 0077, 0u) << "the link's target keeps its mode";
  EXPECT_FALSE(fs::is_symlink(platform::NativePath(ServerCopy("cluster_token.txt"))));
  EXPECT_EQ(ReadTestFile(ServerCopy("cluster_token.txt")), "pds-g^token");
}

TEST_F(GenerateTest, AModFolderLinkedInTheServerIsFollowed) {
  // The server's owner keeps this mod on another disk.
  MakeTestFolders(temp_ / "other disk\\workshop-2");
  fs::create_directory_symlink(platform::NativePath(temp_ / "other disk\\workshop-2"),
                               platform::NativePath(Server("workshop-2")));
  ASSERT_TRUE(Succeeded(Generate(Request())));
  EXPECT_TRUE(fs::is_symlink(platform::NativePath(Server("workshop-2"))));
  EXPECT_EQ(ReadTestFile(temp_ / "other disk\\workshop-2\\images\\icon.tex"),
            std::string("\0\1\2", 3));
}
#endif

TEST_F(GenerateTest, ASecondGenerationInTheSameRunFolderIsRefusedAndChangesNothing) {
  const FolderLock running(temp_ / "run");
  ASSERT_FALSE(running.HeldElsewhere());
  const auto before = TreeSnapshot(temp_.Path());
  const GenerateReport report = Generate(Request());
  EXPECT_EQ(report.outcome, GenerateOutcome::Busy);
  EXPECT_FALSE(Succeeded(report));
  EXPECT_EQ(GenerateMessages(report), std::vector<Text>{"另一次生成正在进行，这次没有做任何改动：" +
                                                        temp_.Shown("run/MyDediServer")});
  EXPECT_EQ(TreeSnapshot(temp_.Path()), before);
}

TEST_F(GenerateTest, TemporaryFilesOfAnEndedRunAreRemovedAndNeverCopied) {
  for (const Text& left :
       {Client("workshop-1\\.tamberlode-tmp-0123456789ab"),
        Server("workshop-1\\scripts\\.tamberlode-tmp-0123456789ab"),
        Local(".tamberlode-tmp-0123456789ab"), Local("Master\\.tamberlode-tmp-0123456789ab"),
        ServerCopy("Caves\\.tamberlode-tmp-0123456789ab")}) {
    WriteTestFile(left, "token of an ended run");
  }
  ASSERT_TRUE(Succeeded(Generate(Request())));
  EXPECT_EQ(TemporaryFilesUnder(temp_ / "server"), std::vector<std::string>());
  EXPECT_EQ(TemporaryFilesUnder(temp_ / "run"), std::vector<std::string>());
  EXPECT_EQ(TemporaryFilesUnder(temp_ / "documents"), std::vector<std::string>());
  EXPECT_EQ(ReadTestFile(Client("workshop-1\\.tamberlode-tmp-0123456789ab")),
            "token of an ended run")
      << "the source's files are not the run's to remove";
}

TEST_F(GenerateTest, CopiesOntoThemselvesAreDone) {
  // The client's and the server's root the same folder, and the program inside the documents
  // folder's game folder.
  GenerateRequest request = Request();
  request.serverRoot = request.clientRoot;
  request.runFolder = temp_ / "documents\\Klei\\DoNotStarveTogetherRail";
  const auto clientBefore = TreeSnapshot(temp_ / "client");
  const GenerateReport report = Generate(request);
  EXPECT_EQ(report.outcome, GenerateOutcome::ServerCopyWritten);
  EXPECT_EQ(TreeSnapshot(temp_ / "client"), clientBefore);
  ExpectFullFormCluster(ServerCopyCluster());
}

TEST_F(GenerateTest, AServerInsideAClientModIsRefusedBeforeAnythingIsWritten) {
  GenerateRequest request = Request();
  request.serverRoot = Client("workshop-1\\server");
  const auto before = TreeSnapshot(temp_.Path());
  const GenerateReport report = Generate(request);
  EXPECT_EQ(report.outcome, GenerateOutcome::Failed);
  EXPECT_EQ(
      GenerateMessages(report),
      std::vector<Text>{"生成存档失败，以下项目未完成：\r\n"
                        "服务器文件夹在这个模组的文件夹里面，无法复制（换一个服务器文件夹）：\r\n" +
                        temp_.Shown("client/mods/workshop-1/server/mods/workshop-1")});
  EXPECT_EQ(TreeSnapshot(temp_.Path()), before);
}

TEST_F(GenerateTest, AnUnchangedGenerationRewritesNoFileAndAChangedOneOnlyWhatChanged) {
  ASSERT_TRUE(Succeeded(Generate(Request())));
  const auto stamps = [&] {
    std::map<std::string, std::string> all;
    for (const auto& [place, root] : {std::pair<std::string, Text>{"server/", temp_ / "server"},
                                      {"local/", temp_ / "run\\MyDediServer"},
                                      {"documents/", ServerCopyCluster()}}) {
      for (const auto& [path, stamp] : StampsUnder(root)) all[place + path] = stamp;
    }
    return all;
  };
  const auto first = stamps();
  ASSERT_FALSE(first.empty());
  ASSERT_TRUE(Succeeded(Generate(Request())));
  EXPECT_EQ(stamps(), first) << "an unchanged generation rewrites no file";

  WriteTestFile(Client("workshop-1\\scripts\\main.lua"), "return 2 -- changed\n");
  ASSERT_TRUE(Succeeded(Generate(Request())));
  EXPECT_EQ(ReadTestFile(Server("workshop-1\\scripts\\main.lua")), "return 2 -- changed\n");
  const auto now = stamps();
  std::vector<std::string> rewritten;
  for (const auto& [path, stamp] : first) {
    if (now.count(path) == 0 || now.at(path) != stamp) rewritten.push_back(path);
  }
  ASSERT_EQ(rewritten.size(), 1u) << "only the changed file is copied again";
  EXPECT_NE(rewritten[0].find("main.lua"), std::string::npos) << rewritten[0];
}

TEST_F(GenerateTest, StoppedCopiesLeaveEveryPlaceAsItWas) {
  const auto before = TreeSnapshot(temp_.Path());
  GenerateRequest request = Request();
  std::vector<GenerateProgress> reports;
  request.onProgress = [&](const GenerateProgress& progress) {
    reports.push_back(progress);
    return reports.size() < 3;  // the user stops after the second file
  };
  const GenerateReport report = Generate(request);
  EXPECT_EQ(report.outcome, GenerateOutcome::Cancelled);
  EXPECT_FALSE(Succeeded(report));
#ifdef _WIN32
  const Text place = "文档文件夹";
#else
  const Text place = "主文件夹";
#endif
  EXPECT_EQ(GenerateMessages(report),
            std::vector<Text>{"已取消生成：模组没有复制到服务器，存档没有生成，" + place +
                              "中的存档没有改动。"});
  EXPECT_EQ(TreeSnapshot(temp_.Path()), before);
  ASSERT_EQ(reports.size(), 3u);
  // The count comes first; then each file, with the mod being copied.
  EXPECT_EQ(reports[0].filesDone, 0);
  EXPECT_EQ(reports[0].filesTotal, 5);
  EXPECT_EQ(reports[0].bytesTotal, 44u + 9u + kBig.size() + 44u + 3u);
  EXPECT_EQ(reports[2].filesDone, 1);
  EXPECT_TRUE(reports[2].mod == "workshop-1" || reports[2].mod == "workshop-2") << reports[2].mod;
}

TEST(GenerateProgressTextTest, ModFilesAndMegabytes) {
  GenerateProgress progress;
  progress.filesTotal = 345;
  progress.bytesTotal = 98566144;  // 94 MB
  EXPECT_EQ(GenerateProgressText(progress), "正在复制模组：文件 0/345，0.0/94.0 MB");
  progress.mod = "workshop-12";
  progress.filesDone = 12;
  progress.bytesDone = 1363149;  // 1.3 MB
  EXPECT_EQ(GenerateProgressText(progress), "正在复制模组 workshop-12：文件 12/345，1.3/94.0 MB");
}

// Names the plain form of a path would change (a trailing dot or space dropped, a device's name
// taken for the device) are files like any other below the roots: a mod holding them is copied
// byte for byte, and nothing else is written in their place.
TEST_F(GenerateTest, NamesThePlainFormWouldChangeAreCopiedByteForByte) {
  const std::vector<Text> names = {"readme.", "trail ", "con.lua", "nul.txt", "aux", "com1.x"};
  for (const Text& name : names) {
    WriteExactName(Client("workshop-2"), name, "bytes of " + name + "\r\n");
  }
  const GenerateReport report = Generate(Request());
  ASSERT_EQ(report.outcome, GenerateOutcome::ServerCopyWritten)
      << (report.failedItems.empty() ? Text() : report.failedItems[0].path);
  for (const Text& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadExactName(Server("workshop-2"), name), "bytes of " + name + "\r\n");
  }
  EXPECT_EQ(ListedNames(Server("workshop-2")),
            (std::vector<Text>{"aux", "com1.x", "con.lua", "images", "modinfo.lua", "nul.txt",
                               "readme.", "trail "}));
  // Gone before anything walks the tree through the plain form, which would take "aux" or
  // "con.lua" for a device.
  for (const Text& name : names) {
    RemoveExactName(Client("workshop-2"), name);
    RemoveExactName(Server("workshop-2"), name);
  }
  EXPECT_EQ(TemporaryFilesUnder(temp_.Path()), std::vector<std::string>());
}

// A lock file another program holds (a scanner, a sync client) is no other generation: after a
// moment's patience the generation stops with nothing written, naming the file as in use.
TEST_F(GenerateTest, ALockFileAnotherProgramHoldsIsNamedAsInUseAndNoGenerationIsClaimed) {
  const Text lockFile = temp_ / "run\\tamberlode.lock";
  const auto before = TreeSnapshot(temp_.Path());
  GenerateReport report;
  {
#ifdef _WIN32
    // Wine enforces share modes: a handle that shares nothing keeps every other open out.
    const HeldFile held(lockFile);
    ASSERT_TRUE(held.Held());
#else
    FileCallFaults faults;
    faults.Fail(platform::FileCall::Open, -1, FileFault::InUse, "tamberlode.lock");
#endif
    report = Generate(Request());
  }
  EXPECT_EQ(report.outcome, GenerateOutcome::Failed);
  EXPECT_EQ(report.failedItems, (std::vector<FileFailure>{{lockFile, FileFault::InUse}}));
  ASSERT_EQ(GenerateMessages(report).size(), 1u);
  const Text message = GenerateMessages(report)[0];
  EXPECT_EQ(message.find("另一次生成"), Text::npos) << message;
  EXPECT_NE(message.find("文件被其他程序占用"), Text::npos) << message;
  EXPECT_NE(message.find(temp_.Shown("run/tamberlode.lock")), Text::npos) << message;
  EXPECT_EQ(TreeSnapshot(temp_.Path()), before);
  // Once let go, the next generation runs.
  EXPECT_TRUE(Succeeded(Generate(Request())));
}

// A folder standing where the lock file must be is no other generation either: it is named as in
// the way, and nothing is written.
TEST_F(GenerateTest, AFolderInPlaceOfTheLockFileIsNamedAndNothingIsWritten) {
  const Text lockFile = temp_ / "run\\tamberlode.lock";
  RemoveTestTree(lockFile);
  MakeTestFolders(lockFile);
  const auto before = TreeSnapshot(temp_.Path());
  const GenerateReport report = Generate(Request());
  EXPECT_EQ(report.outcome, GenerateOutcome::Failed);
  EXPECT_EQ(report.failedItems, (std::vector<FileFailure>{{lockFile, FileFault::FolderInTheWay}}));
  EXPECT_EQ(TreeSnapshot(temp_.Path()), before);
}

}  // namespace
