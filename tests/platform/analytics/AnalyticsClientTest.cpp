#include "platform/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/core/Engine.h"

namespace engine {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = std::filesystem::temp_directory_path() /
              ("stonewall-analytics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()) / "nested";
    std::filesystem::remove_all(dataDir.parent_path());
  }
  void TearDown() override { std::filesystem::remove_all(dataDir.parent_path()); }

  Engine engine;
  std::filesystem::path dataDir;
};

TEST_F(AnalyticsClientTest, ALineHoldsTheNameAndTheParametersInTheirOrder) {
  const AnalyticsEvent event{"level_finish",
                             {{"zeta", 3}, {"alpha", true}, {"result", std::string("say \"hi\"\n")}}};
  EXPECT_EQ(AnalyticsClient::ToJsonLine(event),
            R"({"event":"level_finish","params":{"zeta":3,"alpha":true,"result":"say \"hi\"\n"}})");
  EXPECT_EQ(AnalyticsClient::ToJsonLine({"ping", {}}), R"({"event":"ping","params":{}})");
}

TEST_F(AnalyticsClientTest, FlushAppendsOneLinePerBufferedEventAndClearsTheBuffer) {
  AnalyticsClient& client = AnalyticsClient::Current();
  client.SetDataDir(dataDir);  // missing directories are created
  client.Report("level_start", {{"level_number", 1}, {"level_count", 1}, {"level_random", false}});
  client.Report("level_finish", {{"level_number", 1}, {"result", std::string("win")}});
  EXPECT_EQ(client.buffered().size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(dataDir / "analytics.jsonl"));  // nothing before the flush

  client.Flush();
  EXPECT_TRUE(client.buffered().empty());
  client.Report("level_start", {{"level_number", 2}});
  client.Flush();
  client.Flush();  // nothing buffered: nothing written

  EXPECT_EQ(ReadFile(dataDir / "analytics.jsonl"),
            "{\"event\":\"level_start\",\"params\":{\"level_number\":1,\"level_count\":1,\"level_random\":false}}\n"
            "{\"event\":\"level_finish\",\"params\":{\"level_number\":1,\"result\":\"win\"}}\n"
            "{\"event\":\"level_start\",\"params\":{\"level_number\":2}}\n");
  EXPECT_EQ(client.flushCount(), 3);
  EXPECT_TRUE(client.flushedInMemory().empty());
}

TEST_F(AnalyticsClientTest, WithoutADataDirectoryFlushedEventsStayInMemory) {
  AnalyticsClient& client = AnalyticsClient::Current();
  client.Report("a", {{"n", 1}});
  client.Flush();
  client.Report("b", {});
  client.Flush();
  ASSERT_EQ(client.flushedInMemory().size(), 2u);
  EXPECT_EQ(client.flushedInMemory()[0].name, "a");
  EXPECT_EQ(client.flushedInMemory()[1].name, "b");
  EXPECT_TRUE(client.buffered().empty());
}

TEST_F(AnalyticsClientTest, AnUnwritableFileKeepsTheEventsForTheNextFlush) {
  std::filesystem::create_directories(dataDir / "analytics.jsonl");  // a directory where the file should be
  AnalyticsClient& client = AnalyticsClient::Current();
  client.SetDataDir(dataDir);
  client.Report("kept", {});
  client.Flush();
  EXPECT_EQ(client.buffered().size(), 1u);
}

}  // namespace
}  // namespace engine
