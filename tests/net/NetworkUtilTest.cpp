/*
 * Checks when the connectivity probe calls the game online, using real requests to a local server.
 * Routes are set up for plain statuses, redirects, broken bodies and silence; then all probes are
 * started together and engine frames run until each has answered. The probe takes its address and
 * time-out from process-wide settings, so the fixture sets them before each start and restores
 * them at the end.
 */
#include "net/NetworkUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/HttpService.h"
#include "platform/http/NetworkSettings.h"
#include "support/EngineHarness.h"
#include "support/LoopbackHttpServer.h"

namespace ink::test {
namespace {

class NetworkUtilTest : public EngineHarness {
 protected:
  ~NetworkUtilTest() override {
    // This body runs before the `EngineHarness` destructor, so the service is gone while the
    // engine still exists.
    service_.reset();
    NetworkSettings::Set(saved_);
  }

  // The probe reads its address and time-out when it starts.
  Task<bool> ProbeAt(std::string url, double timeoutSeconds = 5.0) {
    // Overwrites the global settings on each call. Probes already started keep their own values,
    // which is what lets many run at once with different addresses.
    Settings::Network network;
    network.probeUrl = std::move(url);
    network.timeoutSeconds = timeoutSeconds;
    NetworkSettings::Set(network);
    return NetworkUtil::GetInternetStatus();
  }

  // Frames run until every probe has its answer; bounded in wall time, never a sleep.
  void PumpUntilDone(const std::vector<Task<bool>>& probes) {
    // On reaching the deadline this returns without a failure of its own, so callers must check
    // `IsDone()` before reading a result.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto allDone = [&] {
      for (const Task<bool>& p : probes)
        if (!p.IsDone()) return false;
      return true;
    };
    while (!allDone() && std::chrono::steady_clock::now() < deadline) {
      // The answers come from other threads; yielding gives them a chance to run between frames.
      std::this_thread::yield();
      engine().Frame();
    }
  }

  // Read while the fixture is constructed, before a test can change the settings.
  Settings::Network saved_ = NetworkSettings::Get();
  LoopbackHttpServer server_;
  std::unique_ptr<HttpService> service_ = std::make_unique<HttpService>();
};

TEST_F(NetworkUtilTest, OnlineOnlyForASuccessStatus) {
  ASSERT_TRUE(server_.IsRunning());
  for (int status : {200, 204, 301, 404, 503})
    server_.Route("/" + std::to_string(status), {status, "", false, status == 301 ? "/200" : ""});
  // The third value makes the server hold the request without answering, so its 200 is not sent
  // and only the probe's time-out can end the wait.
  server_.Route("/silent", {200, "", true, ""});
  using Fault = LoopbackHttpServer::Fault;
  const std::string page(64, 'x');
  server_.Route("/500", {500, "", false, ""});
  // These answers start as a 200 but never deliver their whole body, so the status line alone must
  // not count as online.
  server_.Route("/cut-after-headers", {.body = page, .fault = Fault::CloseAfterHeaders});
  server_.Route("/cut-mid-body", {.body = page, .fault = Fault::CloseMidBody});
  server_.Route("/slow-drip", {.body = page, .fault = Fault::Drip, .dripMs = 50});
  server_.Route("/quick-drip", {.body = "up", .fault = Fault::Drip, .dripMs = 1});
  // 2 << 20 is 2,097,152 bytes. A body this size must not turn a success into a failure.
  const std::string twoMiB(size_t{2} << 20, 'x');
  server_.Route("/large", {200, twoMiB, false, ""});
  server_.Route("/to-large", {302, "", false, "/large"});
  server_.Route("/to-404", {307, "", false, "/404"});
  // Points at itself, so following redirects has to end without a success.
  server_.Route("/loop", {302, "", false, "/loop"});
  server_.Route("/to-ftp", {302, "", false, "ftp://127.0.0.1/"});
  // A client that followed this could read a local file and take it for a successful answer; the
  // probe must report offline.
  server_.Route("/to-file", {302, "", false, "file:///etc/hostname"});
  // Builds the chain /hop1, /hop2, /hop3, /200, which is three redirects before the success.
  for (int hop = 1; hop <= 3; ++hop)
    server_.Route("/hop" + std::to_string(hop), {301, "", false, hop == 3 ? "/200" : "/hop" + std::to_string(hop + 1)});
  struct Case {
    std::string name;
    std::string url;
    double timeoutSeconds;
    bool online;
  };
  const std::vector<Case> cases = {
      {"200", server_.Url("/200"), 5.0, true},
      {"204", server_.Url("/204"), 5.0, true},
      {"a redirect to a 200", server_.Url("/301"), 5.0, true},
      {"three redirects to a 200", server_.Url("/hop1"), 5.0, true},
      {"a redirect to a 404", server_.Url("/to-404"), 5.0, false},
      {"a redirect loop", server_.Url("/loop"), 5.0, false},
      {"a redirect to ftp://", server_.Url("/to-ftp"), 5.0, false},
      {"a redirect to a file", server_.Url("/to-file"), 5.0, false},
      {"a 200 with a 2 MiB body", server_.Url("/large"), 5.0, true},
      {"a redirect to a 200 with a 2 MiB body", server_.Url("/to-large"), 5.0, true},
      {"404", server_.Url("/404"), 5.0, false},
      {"503", server_.Url("/503"), 5.0, false},
      {"500", server_.Url("/500"), 5.0, false},
      {"a 200 cut after its headers", server_.Url("/cut-after-headers"), 5.0, false},
      {"a 200 cut mid-body", server_.Url("/cut-mid-body"), 5.0, false},
      {"a drip slower than the time-out", server_.Url("/slow-drip"), 0.2, false},
      {"a slow drip that ends in time", server_.Url("/quick-drip"), 5.0, true},
      {"closed port", "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/", 5.0, false},
      {"no answer within the time-out", server_.Url("/silent"), 0.2, false},
      {"no address set", "", 5.0, false},
  };
  // All in flight at once, as the game's callers probe side by side.
  std::vector<Task<bool>> probes;
  for (const Case& c : cases) probes.push_back(ProbeAt(c.url, c.timeoutSeconds));
  PumpUntilDone(probes);
  for (size_t i = 0; i < cases.size(); ++i) {
    // Stops at the first unfinished probe, naming its case, before its result is read.
    ASSERT_TRUE(probes[i].IsDone()) << cases[i].name;
    // Comparing with an `optional` keeps a missing result apart from `false`, so a probe that
    // ended without an answer cannot pass as offline.
    EXPECT_EQ(probes[i].Result(), std::optional<bool>(cases[i].online)) << cases[i].name;
  }
}

}  // namespace
}  // namespace ink::test
