// Generations that must not start: a dedicated server that runs the cluster, a form text that
// would break its line in cluster.ini, and no cluster key from the random source. Nothing is
// copied or written.
#include <gtest/gtest.h>

#include <cstring>

#include "cluster/cluster_key.h"
#include "cluster/form_values.h"
#include "cluster/generate.h"
#include "cluster/generate_messages.h"
#include "core/codepage.h"
#include "tests/support/mod_reader_for_tests.h"
#include "tests/support/test_support.h"

namespace {

bool FailingSource(unsigned char*, int) {
  return false;
}

// Only bytes from 234 up, which never make a letter.
bool RejectedBytesOnly(unsigned char* buffer, int count) {
  std::memset(buffer, 0xFF, static_cast<size_t>(count));
  return true;
}

bool CountingSource(unsigned char* buffer, int count) {
  for (int i = 0; i < count; ++i) buffer[i] = static_cast<unsigned char>(i);
  return true;
}

TEST(FreshClusterKey, FailsWithItsSource) {
  EXPECT_EQ(FreshClusterKey(FailingSource), "");
  EXPECT_EQ(FreshClusterKey(RejectedBytesOnly), "") << "ends instead of looping for ever";
  EXPECT_EQ(FreshClusterKey(CountingSource), "abcdefghijklmn");
}

// A code page 936 text from UTF-8 source bytes.
Text Ansi(const char8_t* utf8) {
  return Utf8ToAnsi(Utf8(utf8));
}

TEST(FormValues, LineEndsAndControlCharactersAreRefused) {
  const char8_t* refused[] = {u8"a\rb",     u8"a\nb",   u8"a\tb",    u8"a\u0085b", u8"a\u2028b",
                              u8"a\u2029b", u8"\u0001", u8"a\u007F", u8"\u009F",   u8"\u001F"};
  for (const char8_t* text : refused) {
    EXPECT_TRUE(HoldsLineBreakOrControl(Ansi(text))) << Utf8(text);
  }
  const char8_t* allowed[] = {u8"",       u8"plain text", u8"我的服务器",        u8"a\u00A0b",
                              u8"\u3000", u8"\U0001F600", u8"\u00A0\u2027\u202A"};
  for (const char8_t* text : allowed) {
    EXPECT_FALSE(HoldsLineBreakOrControl(Ansi(text))) << Utf8(text);
  }
}

TEST(FormValues, TheFirstRefusedFieldIsNamed) {
  ClusterForm form;
  EXPECT_EQ(FieldWithLineBreakOrControl(form), std::nullopt);
  form.clusterPassword = Ansi(u8"pw\u2029");
  EXPECT_EQ(FieldWithLineBreakOrControl(form), FormField::Password);
  form.clusterName = "a\nb";
  EXPECT_EQ(FieldWithLineBreakOrControl(form), FormField::Name);
  EXPECT_EQ(FormFieldLabel(FormField::Token), "管理员票据");
  EXPECT_EQ(FormFieldLabel(FormField::Name), "服务器名称");
  EXPECT_EQ(FormFieldLabel(FormField::Description), "服务器描述");
  EXPECT_EQ(FormFieldLabel(FormField::Password), "服务器密码");
}

class RefusedGenerateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteTestFile(temp_ / "client\\mods\\workshop-1\\modinfo.lua", "name = \"One\"\n");
    request_.form.modKeys.push_back("workshop-1");
    request_.clientRoot = temp_ / "client";
    request_.serverRoot = temp_ / "server";
    request_.runFolder = temp_ / "run";
    request_.reader = TestReader();
    MakeTestFolders(request_.runFolder);
    // Were anything copied there, the test would see it.
    request_.serverCluster = temp_ / "documents\\MyDediServer";
  }

  // Nothing copied, nothing written.
  void ExpectNothingDone() const {
    EXPECT_FALSE(TestPathExists(temp_ / "server"));
    EXPECT_FALSE(TestPathExists(temp_ / "run\\MyDediServer"));
    EXPECT_FALSE(TestPathExists(temp_ / "documents"));
  }

  TempFolder temp_;
  GenerateRequest request_;
};

TEST_F(RefusedGenerateTest, FailedRandomSourceWritesNothing) {
  request_.randomSource = FailingSource;
  const GenerateReport report = Generate(request_);
  EXPECT_EQ(report.outcome, GenerateOutcome::NoClusterKey);
  EXPECT_FALSE(Succeeded(report));
  EXPECT_EQ(GenerateMessages(report),
            std::vector<Text>{"生成存档失败：系统的安全随机数源不可用，无法生成 cluster_key。"
                              "没有复制或写入任何文件。"});
  ExpectNothingDone();
}

TEST_F(RefusedGenerateTest, SavedKeyNeedsNoRandomSource) {
  request_.randomSource = FailingSource;
  request_.clusterKey = "abcdefghijklmn";
  request_.serverCopy = false;
  const GenerateReport report = Generate(request_);
  EXPECT_EQ(report.outcome, GenerateOutcome::KeptLocal);
  EXPECT_NE(ReadTestFile(temp_ / "run\\MyDediServer\\cluster.ini").find("abcdefghijklmn"),
            std::string::npos);
}

TEST_F(RefusedGenerateTest, LineBreakInAFormValueWritesNothing) {
  request_.form.clusterDescription = Ansi(u8"one\u2028[SHARD]");
  const GenerateReport report = Generate(request_);
  EXPECT_EQ(report.outcome, GenerateOutcome::InvalidFormValue);
  EXPECT_FALSE(Succeeded(report));
  EXPECT_EQ(GenerateMessages(report),
            std::vector<Text>{"“服务器描述”中有换行符或其他控制字符，不能写入存档。"
                              "请删除后重新生成；没有复制或写入任何文件。"});
  ExpectNothingDone();
}

TEST_F(RefusedGenerateTest, ARunningServerStopsItBeforeAnythingIsDone) {
  const struct {
    const char* what;
    std::vector<RunningShard> shards;
    Text message;
  } cases[] = {
      {"the caves",
       {{"Caves", 4242}},
       "专用服务器正在运行存档 MyDediServer：分片 Caves（进程 4242）。\r\n"
       "服务器每次保存时都会把世界设置写回存档，这时生成的内容会被它覆盖。请先停止服务器（"
       "在它的控制台输入 c_shutdown()，它会先保存再退出），然后重新生成。\r\n"
       "没有生成存档，没有复制或写入任何文件。"},
      {"both shards",
       {{"Master", 17}, {"Caves", 18}},
       "专用服务器正在运行存档 MyDediServer：分片 Master（进程 17）、分片 Caves（进程 18）。\r\n"
       "服务器每次保存时都会把世界设置写回存档，这时生成的内容会被它覆盖。请先停止服务器（"
       "在每个分片的控制台输入 c_shutdown()，它会先保存再退出），然后重新生成。\r\n"
       "没有生成存档，没有复制或写入任何文件。"},
      {"a command line that could not be read",
       {{Text(), 99}},
       "专用服务器正在运行存档 MyDediServer：进程 99（读不到它的命令行，不知道是哪个分片）。\r\n"
       "服务器每次保存时都会把世界设置写回存档，这时生成的内容会被它覆盖。请先停止服务器（"
       "在它的控制台输入 c_shutdown()，它会先保存再退出），然后重新生成。\r\n"
       "没有生成存档，没有复制或写入任何文件。"},
  };
  RemoveTestTree(request_.runFolder);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Text> asked;
    request_.runningShards = [&](const Text& serverRoot) {
      asked.push_back(serverRoot);
      return c.shards;
    };
    const GenerateReport report = Generate(request_);
    EXPECT_EQ(asked, std::vector<Text>{temp_ / "server"});
    EXPECT_EQ(report.outcome, GenerateOutcome::ServerRunning);
    EXPECT_FALSE(Succeeded(report));
    EXPECT_EQ(report.runningShards, c.shards);
    EXPECT_EQ(GenerateMessages(report), std::vector<Text>{c.message});
    ExpectNothingDone();
    // Not even the run folder, which every other generation makes first.
    EXPECT_FALSE(TestPathExists(request_.runFolder));
  }
}

TEST_F(RefusedGenerateTest, NoRunningServerLetsItGenerate) {
  request_.clusterKey = "abcdefghijklmn";
  request_.serverCopy = false;
  request_.runningShards = [](const Text&) { return std::vector<RunningShard>{}; };
  EXPECT_EQ(Generate(request_).outcome, GenerateOutcome::KeptLocal);
}

}  // namespace
