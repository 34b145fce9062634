#include "platform/services/HttpAnalyticsUploader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/http/HttpService.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpServer.h"

namespace ink::test {
namespace {

class HttpAnalyticsUploaderTest : public EngineHarness {
 protected:
  ~HttpAnalyticsUploaderTest() override { service_.reset(); }
  bool Upload(const std::string& url, const std::string& body) {
    Task<bool> upload = uploader_.Upload(url, body);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!upload.IsDone() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
      engine().Frame();
    }
    return upload.Result().value_or(false);
  }
  LoopbackHttpServer server_;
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

}  // namespace
}  // namespace ink::test
