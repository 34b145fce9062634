/*
 * Drives HttpAnalyticsUploader against a loopback HTTP server, first by direct calls and then as
 * the uploader that AnalyticsService is started with. A test sets the server's reply for a path,
 * starts an upload, runs engine frames until it ends, and compares the server's last body and
 * request count with the records taken. AnalyticsService and NetworkSettings are reached through
 * static calls, so their state outlives a test unless it is undone. That is why each table case
 * ends with Stop before the next Start, and why the fixture puts the network settings back.
 */
#include "platform/services/HttpAnalyticsUploader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/http/HttpService.h"
#include "platform/http/NetworkSettings.h"
#include "platform/services/AnalyticsService.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpServer.h"

namespace ink::test {
namespace {

class HttpAnalyticsUploaderTest : public EngineHarness {
 protected:
  // Stop runs while the HttpService still exists, and the saved settings return last, after the
  // service that worked under the changed ones is gone.
  ~HttpAnalyticsUploaderTest() override {
    AnalyticsService::Stop();
    service_.reset();
    NetworkSettings::Set(savedNetwork_);
  }
  // The worker is real, so frames run until the condition holds; bounded in wall time, never a sleep.
  template <class Done>
  bool PumpUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
      engine().Frame();
    }
    // The loop can also end on the deadline, so the condition itself gives the answer.
    return done();
  }
  // Turns the asynchronous upload into a plain yes or no by running frames until the task is done.
  // An empty result counts as false, the same as a refusal.
  bool Upload(const std::string& url, const std::string& body) {
    Task<bool> upload = uploader_.Upload(url, body);
    PumpUntil([&upload] { return upload.IsDone(); });
    return upload.Result().value_or(false);
  }
  // Declared first, so the settings are read before any other member is built or a test changes
  // them.
  Settings::Network savedNetwork_ = NetworkSettings::Get();
  LoopbackHttpServer server_;
  // Held by pointer so that the destructor can end it at a chosen point, ahead of the normal
  // member order.
  std::unique_ptr<HttpService> service_ = std::make_unique<HttpService>();
  HttpAnalyticsUploader uploader_;
};

TEST_F(HttpAnalyticsUploaderTest, PostsTheBatchAndIsTakenOnlyOnSuccess) {
  ASSERT_TRUE(server_.IsRunning());
  server_.Route("/events", {204, "", false, ""});
  server_.Route("/down", {503, "", false, ""});
  const std::string batch = "{\"name\":\"level_start\"}\n{\"name\":\"level_complete\"}\n";
  EXPECT_TRUE(Upload(server_.Url("/events"), batch));
  EXPECT_EQ(server_.LastMethod(), "POST");
  EXPECT_EQ(server_.LastBody(), batch);
  EXPECT_FALSE(Upload(server_.Url("/down"), batch)) << "a refused batch stays queued for the next try";
  EXPECT_FALSE(Upload("file:///tmp/events", batch)) << "only web addresses take a batch";
}

TEST_F(HttpAnalyticsUploaderTest, ABatchLostOnTheWayGoesAgainFirstAndOneTheServerAcknowledgedDoesNot) {
  using Fault = LoopbackHttpServer::Fault;
  Settings::Network network = savedNetwork_;
  network.timeoutSeconds = 0.5;  // the faults that never end on their own end here
  NetworkSettings::Set(network);
  const std::string page(64, 'x');
  struct Case {
    const char* name;
    LoopbackHttpServer::Reply reply;
    bool kept;  // a 2xx status arrived: the server has the batch, whatever became of the rest of its answer
  };
  // The status decides, not the completeness of the answer. In the drip case about five drips of
  // 100 ms fit into the 0.5 s time-out, so no status arrives and the batch must stay queued.
  const Case cases[] = {
      {"500", {500, "", false, ""}, false},
      {"503", {503, "", false, ""}, false},
      {"no answer until the time-out", {.hang = true}, false},
      {"a drip too slow for even the status line", {.body = page, .fault = Fault::Drip, .dripMs = 100}, false},
      {"a 200 cut after its headers", {.body = page, .fault = Fault::CloseAfterHeaders}, true},
      {"a 200 cut mid-body", {.body = page, .fault = Fault::CloseMidBody}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    server_.Route("/batch", c.reply);
    AnalyticsService::Start({}, server_.Url("/batch"), std::make_shared<HttpAnalyticsUploader>());
    // The server counts requests across all cases, so each case measures from its own baseline.
    const int requestsBefore = server_.Requests();
    for (size_t i = 1; i <= AnalyticsService::batchSize; ++i)
      AnalyticsService::LogEvent("level_start", {AnalyticsParameter::Text("level", std::to_string(i))});
    // Taken while the first upload is on its way; it waits for the next one.
    AnalyticsService::LogEvent("level_complete", {AnalyticsParameter::Text("level", "20")});
    ASSERT_TRUE(PumpUntil([] { return !AnalyticsService::Uploading(); }));
    EXPECT_EQ(log().ContainsSubstring("Analytics: an upload of 20 records failed"), !c.kept);
    // With 20 records in a batch and one taken later, a lost batch leaves 20 + 1 = 21 waiting,
    // while an acknowledged one leaves just the late record.
    EXPECT_EQ(AnalyticsService::PendingUploads(), c.kept ? 1u : AnalyticsService::batchSize + 1);

    server_.Route("/batch", {204, "", false, ""});
    AnalyticsService::Flush();
    // The count is part of the condition because Uploading may also be false before the second
    // request has begun.
    ASSERT_TRUE(PumpUntil([&] { return server_.Requests() == requestsBefore + 2 && !AnalyticsService::Uploading(); }));
    const std::vector<AnalyticsRecord>& records = AnalyticsService::Records();
    std::string expected;
    // Records still holds what was already sent. After an acknowledged batch the second body is
    // therefore the last record alone; after a lost one it is all 21 from index 0.
    for (size_t i = c.kept ? records.size() - 1 : 0; i < records.size(); ++i) expected += records[i].ToJsonLine() + '\n';
    EXPECT_EQ(server_.LastBody(), expected) << "every record reaches the server once, in the order taken";
    AnalyticsService::Stop();
  }
}

TEST_F(HttpAnalyticsUploaderTest, WhatWaitsAtExitGoesInOneLastShortTry) {
  struct Case {
    const char* name;
    LoopbackHttpServer::Reply reply;
    bool sent;
  };
  const Case cases[] = {
      {"the server takes it", {204, "", false, ""}, true},
      {"the server refuses it: not tried again", {500, "", false, ""}, false},
      {"the server never answers: the wait ends", {.hang = true}, false},
  };
  constexpr int64_t kWaitMs = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Route("/batch", c.reply);
    AnalyticsService::Start({}, server_.Url("/batch"), std::make_shared<HttpAnalyticsUploader>());
    const int requestsBefore = server_.Requests();
    for (int i = 1; i <= 3; ++i)  // fewer than a batch, before the timer: nothing has gone yet
      AnalyticsService::LogEvent("level_start", {AnalyticsParameter::Text("level", std::to_string(i))});
    ASSERT_EQ(server_.Requests(), requestsBefore);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(AnalyticsService::UploadBeforeExit(kWaitMs), c.sent);
    // The 500 ms on top of the wait leaves room for scheduling, so the hanging case must return
    // within 1.5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kWaitMs + 500));
    // One request in every case: neither the refusal nor the silence leads to a second try.
    EXPECT_EQ(server_.Requests(), requestsBefore + 1);
    if (c.sent) {
      std::string everything;
      for (const AnalyticsRecord& record : AnalyticsService::Records()) everything += record.ToJsonLine() + '\n';
      EXPECT_EQ(server_.LastBody(), everything);
      EXPECT_EQ(AnalyticsService::PendingUploads(), 0u);
    } else {
      EXPECT_TRUE(log().ContainsSubstring("records could not be uploaded before exit; they stay in the local log"));
    }
    AnalyticsService::Stop();
    server_.ReleaseHeld();
  }
}

}  // namespace
}  // namespace ink::test
