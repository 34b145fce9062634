/*
 * Exercises the analytics service from its calls to its three outputs: the log file, the list in
 * memory and the batches handed to an uploader. The service is reached through static calls, so
 * its state outlives a single test; each test calls Start first, and the fixture calls Stop when
 * it ends. Uploads are coroutines on the task clock, so nothing is answered and no wait runs out
 * until a test steps frames or seconds. The fake uploader keeps each body, which the tests compare
 * with the log's own lines.
 */
#include "platform/services/AnalyticsService.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/TaskScheduler.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Takes what it is given and answers after a short network delay, with the answer the test chose.
class FakeUploader : public AnalyticsUploader {
 public:
  // Everything before the co_await happens as soon as the upload starts, which is why tests can
  // look at bodies right after the call that filled a batch, without stepping a frame.
  Task<bool> Upload(std::string url, std::string body) override {
    urls.push_back(std::move(url));
    bodies.push_back(std::move(body));
    timesMs.push_back(TaskScheduler::Current()->NowMs());
    // Copied before the wait, so a test that changes accept affects later uploads and not one
    // already under way.
    const bool answer = accept;
    co_await Delay(50);
    co_return answer;
  }
  bool accept = true;
  std::vector<std::string> urls;
  std::vector<std::string> bodies;
  std::vector<int64_t> timesMs;  // when each upload started, on the task clock
};

void LogLevelStart(int level) {
  AnalyticsService::LogEvent("level_start", {AnalyticsParameter::Text("level", std::to_string(level))});
}

class AnalyticsLog : public EngineHarness {
 protected:
  // The process id keeps test processes running side by side out of each other's files, and the
  // removal clears what an earlier process with the same id may have left. The directory is not
  // created here.
  AnalyticsLog() : dir_(fs::temp_directory_path() / ("inkshield-analytics-" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
  }
  // Stop comes before the files go, and this destructor runs before the harness's own, so the
  // service is stopped while the harness still stands. It also runs after a failed ASSERT, so the
  // next test does not inherit a started service.
  ~AnalyticsLog() override {
    AnalyticsService::Stop();
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(AnalyticsLog, EveryCallIsOneJsonLineInTheDataDirectoryAndTheFileOnlyGrows) {
  AnalyticsService::Start(dir_, "");
  ASSERT_EQ(AnalyticsService::LogPath(), dir_ / "analytics.jsonl");
  AnalyticsService::LogEvent("ad_impression", {AnalyticsParameter::Text("ad_platform", "AppLovin"),
                                               AnalyticsParameter::Number("value", 0.0125),
                                               AnalyticsParameter::Text("currency", "USD")});
  AnalyticsService::SetUserProperty("Day", "3");
  AnalyticsService::LogEvent("action_login");

  // Read while the log is still open, as a player's jq would.
  const std::vector<std::string> lines = Lines(dir_ / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  const auto event = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(event["type"], "event");
  EXPECT_EQ(event["name"], "ad_impression");
  EXPECT_EQ(event["params"]["ad_platform"], "AppLovin");
  EXPECT_TRUE(event["params"]["value"].is_number_float());
  EXPECT_DOUBLE_EQ(event["params"]["value"].get<double>(), 0.0125);
  // Order is checked in the raw text because nlohmann::json sorts its keys when parsing, so the
  // parsed object could not show it.
  EXPECT_LT(lines[0].find("\"ad_platform\""), lines[0].find("\"value\"")) << "parameters keep their order";
  EXPECT_LT(lines[0].find("\"value\""), lines[0].find("\"currency\""));
  // The time differs on every run, so only its length is compared: 24 characters, down to
  // milliseconds and the Z.
  EXPECT_EQ(event["time"].get<std::string>().size(), std::string("2025-01-02T03:04:05.678Z").size());

  const auto property = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(property["type"], "user_property");
  EXPECT_EQ(property["name"], "Day");
  EXPECT_EQ(property["value"], "3");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["params"], nlohmann::json::object());

  // Stop and Start on the same directory stand for a second run of the game: the three old lines
  // must still be there unchanged, with the new one as the fourth.
  AnalyticsService::Stop();
  AnalyticsService::Start(dir_, "");
  AnalyticsService::LogEvent("level_start", {AnalyticsParameter::Text("level", "1")});
  const std::vector<std::string> after = Lines(dir_ / "analytics.jsonl");
  ASSERT_EQ(after.size(), 4u) << "a new run appends";
  EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + 3), lines);
}

TEST_F(AnalyticsLog, WithoutADataDirectoryTheLogIsKeptInMemory) {
  AnalyticsService::Start({}, "");
  AnalyticsService::LogEvent("level_complete", {AnalyticsParameter::Text("level", "4")});
  EXPECT_TRUE(AnalyticsService::LogPath().empty());
  ASSERT_EQ(AnalyticsService::Records().size(), 1u);
  EXPECT_EQ(AnalyticsService::Records()[0].name, "level_complete");
  EXPECT_EQ(AnalyticsService::Records()[0].parameters,
            (std::vector<AnalyticsParameter>{AnalyticsParameter::Text("level", "4")}));
}

TEST_F(AnalyticsLog, RecordsMadeAheadAreTakenInPlaceEachWithOnlyItsOwnFields) {
  AnalyticsService::Start(dir_, "");
  AnalyticsService::LogEvent("action_login");
  AnalyticsService::Reserve(4);
  // Taken after Reserve, which may itself move the list. The next four records must fit without
  // moving it; the fifth, action_back_home, is past the reserved room, so the pointer is not
  // compared again after it.
  const AnalyticsRecord* list = AnalyticsService::Records().data();
  const std::vector<AnalyticsParameter> ad{AnalyticsParameter::Text("ad_source", "net"),
                                           AnalyticsParameter::Number("value", 0.25)};
  AnalyticsService::LogEvent("ad_impression", ad);
  AnalyticsService::SetUserProperty("Level", "7");
  AnalyticsService::LogEvent("level_complete", {AnalyticsParameter::Text("level", "7")});
  AnalyticsService::SetUserProperty("Day", "2");
  EXPECT_EQ(AnalyticsService::Records().data(), list) << "four records into room for four: the list stays put";
  AnalyticsService::LogEvent("action_back_home", {AnalyticsParameter::Text("level", "7")});

  using Kind = AnalyticsRecord::Kind;
  // Events and properties alternate so that a field left over from another record would show:
  // "Level" follows an event with two parameters and must have none, and "level_complete" follows
  // a property and must not carry its "7".
  const struct {
    Kind kind;
    const char* name;
    std::vector<AnalyticsParameter> parameters;
    const char* value;
  } expected[] = {
      {Kind::Event, "action_login", {}, ""},
      {Kind::Event, "ad_impression", ad, ""},
      {Kind::UserProperty, "Level", {}, "7"},
      {Kind::Event, "level_complete", {AnalyticsParameter::Text("level", "7")}, ""},
      {Kind::UserProperty, "Day", {}, "2"},
      {Kind::Event, "action_back_home", {AnalyticsParameter::Text("level", "7")}, ""},
  };
  const std::vector<AnalyticsRecord>& records = AnalyticsService::Records();
  const std::vector<std::string> lines = Lines(dir_ / "analytics.jsonl");
  ASSERT_EQ(records.size(), std::size(expected));
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].kind, expected[i].kind) << i;
    EXPECT_EQ(records[i].name, expected[i].name) << i;
    EXPECT_EQ(records[i].parameters, expected[i].parameters) << i;
    EXPECT_EQ(records[i].value, expected[i].value) << i;
    EXPECT_EQ(records[i].time.size(), 24u) << i;
    // Ties the file to memory: each line on disk is what the record in the list writes now.
    EXPECT_EQ(lines[i], records[i].ToJsonLine()) << i;
  }
}

TEST_F(AnalyticsLog, RecordsGoOutInBatchesAndABatchNotTakenGoesFirstAfterTheWait) {
  auto uploader = std::make_shared<FakeUploader>();
  uploader->accept = false;
  AnalyticsService::Start(dir_, "https://collect.inkshield-game.example/batch", uploader);
  // Stops one short of a full batch, 19 records for a batch of 20, so the next call is the one
  // that sends.
  for (int i = 1; i < int(AnalyticsService::batchSize); ++i) LogLevelStart(i);
  EXPECT_TRUE(uploader->bodies.empty()) << "one short of a batch";
  LogLevelStart(20);
  ASSERT_EQ(uploader->bodies.size(), 1u);
  EXPECT_EQ(uploader->urls[0], "https://collect.inkshield-game.example/batch");
  std::string logText;
  for (const std::string& line : Lines(dir_ / "analytics.jsonl")) logText += line + '\n';
  EXPECT_EQ(uploader->bodies[0], logText) << "the batch is the log's own lines";

  // Six frames have to outlast the uploader's 50 ms delay for the refusal to arrive.
  StepFrames(6);  // the server refuses it
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "Analytics: an upload of 20 records failed; trying again in 30 s"));
  EXPECT_EQ(AnalyticsService::PendingUploads(), 20u);

  uploader->accept = true;
  AnalyticsService::LogEvent("level_complete", {AnalyticsParameter::Text("level", "20")});
  EXPECT_EQ(uploader->bodies.size(), 1u) << "a new record does not cut the wait short";
  StepSeconds(AnalyticsService::firstRetryMs / 1000.0);
  ASSERT_EQ(uploader->bodies.size(), 2u);
  // A search with rfind from position 0 can only match at the start, so this tests for a prefix:
  // the second body repeats the 20 refused lines and then adds the new one.
  EXPECT_EQ(uploader->bodies[1].rfind(uploader->bodies[0], 0), 0u) << "the refused records go first, in order";
  EXPECT_NE(uploader->bodies[1].find("level_complete"), std::string::npos);
  StepFrames(6);
  EXPECT_EQ(AnalyticsService::PendingUploads(), 0u);
}

TEST_F(AnalyticsLog, AFewRecordsGoOutOnTheTimerWithoutWaitingForABatch) {
  auto uploader = std::make_shared<FakeUploader>();
  AnalyticsService::Start(dir_, "https://collect.inkshield-game.example/batch", uploader);
  for (int i = 1; i <= 3; ++i) LogLevelStart(i);
  // Stops half a second before the interval ends; the 0.6 s step below then passes it by 0.1 s.
  StepSeconds(AnalyticsService::batchIntervalMs / 1000.0 - 0.5);
  EXPECT_TRUE(uploader->bodies.empty());
  StepSeconds(0.6);
  ASSERT_EQ(uploader->bodies.size(), 1u);
  EXPECT_EQ(Lines(dir_ / "analytics.jsonl").size(), 3u);
  StepFrames(6);
  EXPECT_EQ(AnalyticsService::PendingUploads(), 0u);
}

TEST_F(AnalyticsLog, AServerThatRefusesIsAskedLessAndLessOften) {
  auto uploader = std::make_shared<FakeUploader>();
  uploader->accept = false;
  AnalyticsService::Start({}, "https://collect.inkshield-game.example/batch", uploader);
  // A record a second for twenty minutes, as a long play makes them.
  for (int second = 0; second < 1200; ++second) {
    LogLevelStart(second);
    StepSeconds(1.0);
  }
  // 20 s in the first batch fills; then waits of 30, 60, 120, 240 and 480 s.
  ASSERT_EQ(uploader->timesMs.size(), 6u);
  // Uploads start at about 20, 50, 110, 230, 470 and 950 s. Even another wait of 480 s would end
  // at 1430 s, past the 1200 s played, hence six. The loop starts at 2 because it compares two
  // gaps, such as 30 s and 60 s, and the tolerance of a second absorbs the 50 ms each answer
  // takes.
  for (size_t i = 2; i < uploader->timesMs.size(); ++i) {
    const int64_t before = uploader->timesMs[i - 1] - uploader->timesMs[i - 2];
    const int64_t gap = uploader->timesMs[i] - uploader->timesMs[i - 1];
    EXPECT_NEAR(double(gap), 2.0 * double(before), 1000.0) << "upload " << i;
  }
  EXPECT_EQ(AnalyticsService::PendingUploads(), 1200u);

  // Back to the normal pace once a batch is taken.
  uploader->accept = true;
  // The wait after the sixth refusal is still running here, so Flush has to send without sitting
  // it out.
  AnalyticsService::Flush();
  StepFrames(60);
  EXPECT_EQ(AnalyticsService::PendingUploads(), 0u);
  for (int i = 0; i < int(AnalyticsService::batchSize); ++i) LogLevelStart(i);
  // Six refused, three for the backlog and one new make ten. Three uploads for 1200 records also
  // mean that a backlog goes out in bodies far larger than batchSize.
  EXPECT_EQ(uploader->timesMs.size(), 10u) << "three batches drained the backlog, and a full one goes at once";
}

TEST_F(AnalyticsLog, TheQueueForTheServerIsBoundedAndDropsTheOldest) {
  auto uploader = std::make_shared<FakeUploader>();
  uploader->accept = false;
  AnalyticsService::Start({}, "https://collect.inkshield-game.example/batch", uploader);
  const int total = int(AnalyticsService::pendingLimit) + 120;
  for (int i = 1; i <= total; ++i) {
    LogLevelStart(i);
    // Once this batch is refused the service is waiting to retry, and no more time is stepped in
    // the loop, so all later records pile up in the queue.
    if (i == int(AnalyticsService::batchSize)) StepFrames(6);  // the first batch is refused
  }
  EXPECT_EQ(AnalyticsService::PendingUploads(), AnalyticsService::pendingLimit);

  uploader->accept = true;
  StepSeconds(AnalyticsService::firstRetryMs / 1000.0 + 1.0);
  // One message gives the total of 120, not one message for each dropped record.
  EXPECT_EQ(log().Count("Analytics: the upload queue was full; the 120 oldest records were dropped (they stay in the local log)"), 1u);
  EXPECT_EQ(AnalyticsService::PendingUploads(), 0u);
  std::string sent, newest;
  // Body 0 is the refused first batch, whose records are among the 120 dropped, so what was
  // delivered starts at body 1 and must equal the list from index 120 on.
  for (size_t i = 1; i < uploader->bodies.size(); ++i) sent += uploader->bodies[i];
  for (size_t i = 120; i < AnalyticsService::Records().size(); ++i)
    newest += AnalyticsService::Records()[i].ToJsonLine() + '\n';
  EXPECT_EQ(sent, newest) << "the newest records, each once, in order";
}

TEST_F(AnalyticsLog, AnAddressWithoutAnUploaderKeepsEverythingLocalAndSaysSo) {
  AnalyticsService::Start(dir_, "https://collect.inkshield-game.example/batch");
  EXPECT_TRUE(log().ContainsSubstring("no uploader is available; events stay in the local log"));
  EXPECT_FALSE(log().ContainsSubstring("collect.inkshield-game.example")) << "the address is never logged";
  AnalyticsService::LogEvent("action_login");
  EXPECT_EQ(Lines(dir_ / "analytics.jsonl").size(), 1u);
  // With nobody to send them, records are not queued either, so the queue cannot fill up.
  EXPECT_EQ(AnalyticsService::PendingUploads(), 0u);
}

}  // namespace
}  // namespace ink::test
