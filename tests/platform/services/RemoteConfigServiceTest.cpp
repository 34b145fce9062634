/*
 * Checks how RemoteConfigService takes a configuration from its source to the values the game
 * reads. A fetch only stages an answer; ActivateAsync then makes it visible to GetString and
 * GetBool. The tests publish a file or route a loopback reply, pump the fetch to its end,
 * activate, and read back the status and values. The service is static, so the source, the cache
 * and the active values carry over from one call to the next within a test.
 */
#include "platform/services/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "settings/RemoteConfigFixture.h"
#include "support/LoopbackHttpServer.h"

namespace ink::test {
namespace {

using Status = RemoteConfigService::FetchStatus;
using std::chrono::seconds;

class RemoteConfigServiceTest : public RemoteConfigFixture {
 protected:
  // Fetches with the given cache lifetime and activates; answers the fetch's status.
  Status FetchAndActivate(seconds cacheLifetime = seconds(0)) {
    // The task's true says that the fetch ran to its end for the current source, not that it
    // succeeded: a failed fetch also gives true here, and LastFetchStatus tells the two apart.
    Task<bool> fetch = RemoteConfigService::FetchAsync(cacheLifetime);
    EXPECT_TRUE(Pump(fetch));
    EXPECT_EQ(fetch.Result(), std::optional<bool>(true));
    // Activates after a failure as well, so callers can show that a failed fetch leaves nothing
    // new to apply.
    RemoteConfigService::ActivateAsync();
    return RemoteConfigService::LastFetchStatus();
  }
};

TEST_F(RemoteConfigServiceTest, FetchedValuesShowOnlyOnceActivated) {
  Publish({{"rangeShowInterWhenPlayAgain", "3"}});
  EXPECT_EQ(RemoteConfigService::LastFetchStatus(), Status::Pending);
  Task<bool> fetch = RemoteConfigService::FetchAsync(seconds(0));
  ASSERT_TRUE(Pump(fetch));
  EXPECT_EQ(RemoteConfigService::LastFetchStatus(), Status::Success);
  EXPECT_EQ(RemoteConfigService::GetString("rangeShowInterWhenPlayAgain"), "");
  // A default time_point is the clock's epoch, so anything later shows that a time was recorded.
  EXPECT_GT(RemoteConfigService::LastFetchTime(), RemoteConfigService::Clock::time_point{});

  Task<bool> first = RemoteConfigService::ActivateAsync();
  // No frame is pumped between the call and this check: activation has its result at once.
  EXPECT_EQ(first.Result(), std::optional<bool>(true));
  EXPECT_EQ(RemoteConfigService::GetString("rangeShowInterWhenPlayAgain"), "3");
  Task<bool> again = RemoteConfigService::ActivateAsync();
  EXPECT_EQ(again.Result(), std::optional<bool>(false)) << "nothing new to activate";
}

TEST_F(RemoteConfigServiceTest, AnswerThatIsNotAnObjectOfValuesFailsAndKeepsTheValuesHeld) {
  Publish({{"newVersionApp", "1.2.3"}});
  ASSERT_EQ(FetchAndActivate(), Status::Success);
  // In turn an object never closed, an array, a bare string and no text at all. The first three
  // carry 2.0.0, so a value taken from a bad answer would show against the held 1.2.3.
  for (const char* body : {"{\"newVersionApp\": \"2.0.0\"", "[\"newVersionApp\", \"2.0.0\"]", "\"2.0.0\"", ""}) {
    SCOPED_TRACE(body);
    PublishText(body);
    log().Clear();
    EXPECT_EQ(FetchAndActivate(), Status::Failure);
    EXPECT_TRUE(log().ContainsSubstring("RemoteConfigService: the fetch failed"));
    EXPECT_EQ(RemoteConfigService::GetString("newVersionApp"), "1.2.3");
  }
}

TEST_F(RemoteConfigServiceTest, NonTextMembersStandForTheirJsonText) {
  PublishText(R"({"a": "text", "b": 7, "c": true, "d": {"ads_available": false}})");
  ASSERT_EQ(FetchAndActivate(), Status::Success);
  EXPECT_EQ(RemoteConfigService::GetString("a"), "text");
  EXPECT_EQ(RemoteConfigService::GetString("b"), "7");
  EXPECT_EQ(RemoteConfigService::GetString("c"), "true");
  // The nested object is written out again in compact form, so the space after its colon is gone.
  EXPECT_EQ(RemoteConfigService::GetString("d"), R"({"ads_available":false})");
  EXPECT_EQ(RemoteConfigService::GetString("missing"), "");
}

TEST_F(RemoteConfigServiceTest, YoungCacheIsServedWithoutAskingTheSource) {
  Publish({{"newVersionApp", "1.2.3"}});
  ASSERT_EQ(FetchAndActivate(), Status::Success);
  // With the file gone the source can no longer answer, so the success below can come only from
  // the cache.
  std::filesystem::remove(File());
  EXPECT_EQ(FetchAndActivate(std::chrono::hours(1)), Status::Success);
  EXPECT_EQ(RemoteConfigService::GetString("newVersionApp"), "1.2.3");
  EXPECT_EQ(FetchAndActivate(seconds(0)), Status::Failure) << "a zero lifetime always asks the source";
}

TEST_F(RemoteConfigServiceTest, HttpErrorStatusIsAFailedFetch) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.IsRunning());
  // The body is a valid empty object, which leaves the status as the one reason to fail.
  server.Route("/config", {503, "{}", false, ""});
  RemoteConfigService::Configure({server.Url("/config"), 0});
  EXPECT_EQ(FetchAndActivate(), Status::Failure);
  EXPECT_TRUE(log().ContainsSubstring("status 503"));
}

TEST_F(RemoteConfigServiceTest, AnswerFromAnEarlierSourceIsDropped) {
  Publish({{"newVersionApp", "1.2.3"}});
  Task<bool> fetch = RemoteConfigService::FetchAsync(seconds(0));
  // Configuring while the fetch is under way drops its answer, even though the new address is the
  // published file itself. The task then gives false and the status stays Pending.
  RemoteConfigService::Configure({"file://" + File().string(), 0});
  ASSERT_TRUE(Pump(fetch));
  EXPECT_EQ(fetch.Result(), std::optional<bool>(false));
  EXPECT_EQ(RemoteConfigService::LastFetchStatus(), Status::Pending);
}

TEST_F(RemoteConfigServiceTest, BundledFileIsTheDefaultSource) {
  RemoteConfigService::Configure({});
  // A match by rfind at position 0 means that the address starts with this prefix.
  EXPECT_EQ(RemoteConfigService::SourceAddress().rfind("file:///", 0), 0u) << RemoteConfigService::SourceAddress();
  ASSERT_EQ(FetchAndActivate(), Status::Success);
  EXPECT_EQ(RemoteConfigService::GetString("rangeShowInterWhenPlayAgain"), "2");
}

TEST_F(RemoteConfigServiceTest, BooleanView) {
  const std::map<std::string, std::optional<bool>> cases{
      {"true", true},  {"TRUE", true},   {"yes", true}, {"on", true},  {"1", true},     {"false", false},
      {"False", false}, {"no", false},   {"off", false}, {"0", false}, {"", false},     {"maybe", std::nullopt},
      {"2", std::nullopt}, {" true", std::nullopt}};
  Values values;
  int i = 0;
  // Keys are numbered in map order, which is sorted by text: the empty text is k0, " true" is k1
  // and "0" is k2. The check below walks the same map from zero again, so the numbers match.
  for (const auto& [text, expected] : cases) values["k" + std::to_string(i++)] = text;
  Publish(values);
  ASSERT_EQ(FetchAndActivate(), Status::Success);
  i = 0;
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(RemoteConfigService::GetBool("k" + std::to_string(i++)), expected) << "'" << text << "'";
  // A missing key reads as empty text, and empty text is false rather than unknown.
  EXPECT_EQ(RemoteConfigService::GetBool("missing"), std::optional<bool>(false));
}

}  // namespace
}  // namespace ink::test
