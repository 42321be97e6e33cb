/*
 * Checks how analytics events are buffered, turned into JSON lines and appended to a file. Events
 * reported to the current client wait in its buffer until a flush moves them to the file, or to a
 * list in memory when no data directory is set. A failed flush keeps them buffered for the next
 * one. The failures are made with real means: a directory in the place of the file, and a process
 * limit on file size that cuts a write short.
 */
#include "platform/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"

namespace engine {
namespace {

// Reads the bytes unchanged, so line ends are compared exactly. A file that cannot be opened gives
// an empty string, which is why one test asserts that its starting content is not empty.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs apart. The last part, nested, puts the
    // data directory two levels below the temporary one, with neither level existing at the start.
    dataDir = std::filesystem::temp_directory_path() /
              ("stonewall-analytics-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name()) / "nested";
    std::filesystem::remove_all(dataDir.parent_path());
  }
  void TearDown() override { std::filesystem::remove_all(dataDir.parent_path()); }

  Engine engine;
  std::filesystem::path dataDir;
};

// Files this process writes may not grow past `bytes` while it lives; a write
// that would gets as far as the limit and then fails (no signal).
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, because its default action would end the test
  // process; ignored, the write just returns an error.
  explicit FileSizeLimit(rlim_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    // Copies both limits and lowers the soft one only. The hard limit stays up, so the destructor
    // may raise the soft one again without privileges.
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the steps in reverse: the old limit returns first, while the signal is still ignored.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int);
};

TEST_F(AnalyticsClientTest, ALineHoldsTheNameAndTheParametersInTheirOrder) {
  // The names are deliberately out of alphabetical order, so a writer that sorts its keys would
  // fail. The string has a quote and a line break, which must be escaped or the event would span
  // two lines.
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
  // The empty third flush counts as well, although it wrote nothing.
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
  // The flush neither throws nor drops the event.
  EXPECT_EQ(client.buffered().size(), 1u);
}

// A flush fails while a directory stands where the file should be.
TEST_F(AnalyticsClientTest, FailedFlushesWarnOnceAStretchAndSayWhenWritingWorksAgain) {
  const std::filesystem::path file = dataDir / "analytics.jsonl";
  coretest::LogCapture log;
  AnalyticsClient& client = AnalyticsClient::Current();
  client.SetDataDir(dataDir);

  std::filesystem::create_directories(file);
  client.Report("a", {});
  // The same buffered event fails three times; the warning belongs to the first failure of the
  // stretch.
  for (int i = 0; i < 3; ++i) client.Flush();
  ASSERT_EQ(log.warnings().size(), 1u) << "one warning for three failed flushes";
  EXPECT_NE(log.warnings()[0].find("analytics: events could not be written to " + file.string()), std::string::npos)
      << log.warnings()[0];
  EXPECT_TRUE(log.infos().empty());

  // The directory is empty, so a plain remove clears the way for a real file.
  std::filesystem::remove(file);
  client.Report("b", {});
  client.Flush();
  client.Flush();
  EXPECT_EQ(ReadFile(file), "{\"event\":\"a\",\"params\":{}}\n{\"event\":\"b\",\"params\":{}}\n");
  ASSERT_EQ(log.infos().size(), 1u) << "one line when the writes work again";
  // Both events count: the one that failed before and the one reported after the obstacle was
  // gone, since they leave in the same flush.
  EXPECT_NE(log.infos()[0].find("written again, with the 2 events kept meanwhile"), std::string::npos) << log.infos()[0];
  EXPECT_EQ(log.warnings().size(), 1u);

  // A new stretch of failures warns again.
  std::filesystem::remove(file);
  std::filesystem::create_directories(file);
  // A fresh event is needed here, because the buffer was emptied by the flush that worked. Its two
  // failed flushes add one warning, which makes two in all.
  client.Report("c", {});
  client.Flush();
  client.Flush();
  EXPECT_EQ(log.warnings().size(), 2u);
  EXPECT_EQ(client.buffered().size(), 1u);
}

// A disk that fills up in the middle of a write: the part that got in is cut
// off again, so the retry writes every event exactly once and no line is torn.
TEST_F(AnalyticsClientTest, AWriteCutShortLeavesTheFileAsItWasAndTheRetryWritesEachEventOnce) {
  const std::filesystem::path file = dataDir / "analytics.jsonl";
  coretest::LogCapture log;
  AnalyticsClient& client = AnalyticsClient::Current();
  client.SetDataDir(dataDir);
  client.Report("first", {{"n", 1}});
  client.Flush();
  const std::string before = ReadFile(file);
  ASSERT_FALSE(before.empty());

  // At 200 characters the text alone is far longer than the room left by the limit below, so the
  // write must break inside this event.
  client.Report("second", {{"text", std::string(200, 'x')}});
  client.Report("third", {});
  {
    // Leaves room for 16 more bytes, so the write begins and then fails partway. The braces end
    // the limit before the file is checked and the flush retried.
    FileSizeLimit limit(before.size() + 16);
    client.Flush();
  }
  EXPECT_EQ(ReadFile(file), before) << "no part of the failed write stays";
  EXPECT_EQ(client.buffered().size(), 2u);
  EXPECT_EQ(log.warnings().size(), 1u);

  client.Flush();
  EXPECT_EQ(ReadFile(file), before + AnalyticsClient::ToJsonLine({"second", {{"text", std::string(200, 'x')}}}) +
                                "\n" + AnalyticsClient::ToJsonLine({"third", {}}) + "\n");
  EXPECT_TRUE(client.buffered().empty());
}

}  // namespace
}  // namespace engine
