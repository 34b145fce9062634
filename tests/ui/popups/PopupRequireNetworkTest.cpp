/*
 * Checks how the network popup picks its panel from the stored "RequireNetwork" mode, probes for a
 * connection about once a second, and reacts when the network returns. The first tests run without
 * an HTTP service, so probes fail at once and the log lines serve as a probe counter. The later
 * ones let a real service talk to a loopback server whose "/probe" route turns from 503 to 200.
 * Probing outlives the popup that began it, so several tests close one popup and then check that a
 * later one shares its loop and is the one closed.
 */
#include "ui/popups/PopupRequireNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/http/HttpService.h"
#include "platform/http/NetworkSettings.h"
#include "platform/services/RemoteConfigService.h"
#include "settings/RemoteConfigData.h"
#include "support/LoopbackHttpServer.h"
#include "ui/popups/BetweenLevelsPopupFixture.h"

namespace ink::test {
namespace {

constexpr const char* kProbeLine = "Run Reload all ads";
constexpr const char* kResultLine = "Wait Run ReloadAds Result";

class PopupRequireNetworkTest : public BetweenLevelsPopupFixture {
 protected:
  PopupRequireNetworkTest() { StepFrames(1); }  // the managers' first frame

  // As the win popup opens it: the next level starts once it has closed.
  PopupRequireNetwork* OpenFromWin() {
    PopupRequireNetwork* popup = popups->ShowPopup<PopupRequireNetwork>();
    if (popup) popup->SetActionClose();
    return popup;
  }
  bool Showing() const { return popups->CheckPopupShowing<PopupRequireNetwork>(); }

  // The reminding variant, as a player on the next win sees it, closed at once by its button.
  void OpenAndCloseTheReminder() {
    // Mode 1 shows the PopupOnlyRemind panel, which holds the BtnOk clicked below. The key stays
    // at 1 afterwards, so a test that wants the other panel must store its own mode.
    KeyValueStore::SetInt("RequireNetwork", 1);
    PopupRequireNetwork* popup = OpenFromWin();
    ASSERT_NE(popup, nullptr);
    StepFrames(kOpenFrames + 1);
    UiButton* ok = Button(*popup, {"Panel", "PopupOnlyRemind", "BtnOk"});
    ASSERT_NE(ok, nullptr);
    ok->Click();
    StepFrames(kOpenFrames + 1);
    ASSERT_FALSE(Showing());
  }
};

TEST_F(PopupRequireNetworkTest, TheStoredModePicksTheVariantAndAnyOtherModeLeavesTheLayoutAlone) {
  struct Case {
    std::optional<int> stored;
    bool remindShown, requireShown;
  };
  // Both panels are switched on before the first frame, so a mode that switches nothing leaves both on.
  for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{std::nullopt, false, true},
                        Case{3, true, true}, Case{0, true, true}}) {
    const std::string name = c.stored ? std::to_string(*c.stored) : "absent";
    // Deleting the key is not the same as storing 0: an absent mode must act like 2 and show the
    // requiring panel, while 0 and 3 must switch neither panel.
    if (c.stored) KeyValueStore::SetInt("RequireNetwork", *c.stored);
    else KeyValueStore::DeleteKey("RequireNetwork");
    PopupRequireNetwork* popup = popups->ShowPopup<PopupRequireNetwork>();
    ASSERT_NE(popup, nullptr);
    popup->popupOnlyRemind->SetActive(true);
    popup->popupRequire->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(popup->popupOnlyRemind->ActiveSelf(), c.remindShown) << name;
    EXPECT_EQ(popup->popupRequire->ActiveSelf(), c.requireShown) << name;
    StepFrames(kOpenFrames);
    EXPECT_EQ(popup->dotweenController->owner->transform().LocalScale(), (Vec2{1.0f, 1.0f})) << name << ": opened";
    // The popup is still open here, so it is removed by hand before the next case shows its own.
    Engine::Instance().Destroy(&popup->Owner());
    StepFrames(1);
  }
}

TEST_F(PopupRequireNetworkTest, OfflineItProbesAboutEverySecondLoggingBothLinesAndStaysOpen) {
  // No HTTP service runs: every probe answers offline at once.
  ASSERT_NE(OpenFromWin(), nullptr);
  StepFrames(1);
  EXPECT_EQ(log().Count(kProbeLine), 1u);
  EXPECT_EQ(log().Count(kResultLine), 1u);
  EXPECT_TRUE(log().Contains(LogLevel::Error, kProbeLine));
  EXPECT_TRUE(log().Contains(LogLevel::Error, kResultLine));
  // Probes fall at about 0, 1, 2, 3 and 4 seconds. At 0.95 s there has been one, at 1.05 s two,
  // and at 4.05 s five, which are the counts expected here and below.
  StepSeconds(0.95);
  EXPECT_EQ(log().Count(kProbeLine), 1u) << "the next probe waits a second";
  StepSeconds(0.1);
  EXPECT_EQ(log().Count(kProbeLine), 2u);
  StepSeconds(3.0);
  EXPECT_EQ(log().Count(kProbeLine), 5u);
  EXPECT_EQ(log().Count(kResultLine), 5u);
  EXPECT_FALSE(log().Contains("Restart Ads"));
  EXPECT_TRUE(Showing());
  EXPECT_EQ(levels->numberPlayGame, 0);
  EXPECT_TRUE(Events("action_reconnect_networks").empty());
}

TEST_F(PopupRequireNetworkTest, PopupsOpenedOneAfterAnotherShareOneProbeLoop) {
  OpenAndCloseTheReminder();  // its probing goes on
  ASSERT_NE(OpenFromWin(), nullptr);
  StepFrames(1);
  // Clearing drops the lines of the reminder and of the new popup's first frame. In the 3 s that
  // follow one loop logs three probes; two loops would log about six.
  log().Clear();
  StepSeconds(3.0);
  EXPECT_EQ(log().Count(kProbeLine), 3u) << "one probe a second, however many popups were opened";
}

// A real HTTP service and a loopback "public web site" that first answers 503, then 200; the remote
// configuration comes from the same server and fails, so a re-fetch shows only as its first log line.
class NetworkReturnTest : public PopupRequireNetworkTest {
 protected:
  // The first configuration fetch is made to fail and is waited for here, so that its answer can't
  // arrive in the middle of a test. It leaves one "Fetching data..." line in the log, which tests
  // that don't clear the log must count.
  NetworkReturnTest() {
    server.Route("/probe", {503, "", false, ""});
    server.Route("/config", {503, "", false, ""});
    Settings::Network network;
    network.probeUrl = server.Url("/probe");
    network.timeoutSeconds = 5.0;
    NetworkSettings::Set(network);
    RemoteConfigService::Reset();
    // The address has to be configured before RemoteConfigData is created below, since that
    // component starts the fetch.
    RemoteConfigService::Configure({server.Url("/config"), 0});
    remote = Create("RemoteConfigData")->AddComponent<RemoteConfigData>();
    EXPECT_TRUE(PumpUntil([this] { return log().ContainsSubstring("FetchComplete was unsuccessful"); }));
  }
  ~NetworkReturnTest() override {
    http.reset();  // before the engine, as the app does
    RemoteConfigService::Reset();
    NetworkSettings::Set(savedNetwork);
  }

  // Offline for at least one retry, then the site answers.
  bool GoOnlineAfterARetry() {
    // Two result lines mean the first probe and at least one retry have ended before the route
    // turns to 200. The count covers the log since it was last cleared, so lines from an earlier
    // popup count too.
    if (!PumpUntil([this] { return log().Count(kResultLine) >= 2; })) return false;
    server.Route("/probe", {200, "", false, ""});
    return PumpUntil([this] { return log().Contains("Restart Ads"); });
  }

  // Member initializers run before the constructor body, so this keeps the settings as they were
  // before the body replaces them; the destructor puts them back.
  Settings::Network savedNetwork = NetworkSettings::Get();
  LoopbackHttpServer server;
  std::unique_ptr<HttpService> http = std::make_unique<HttpService>();
  RemoteConfigData* remote = nullptr;
};

TEST_F(NetworkReturnTest, BackOnlineItRefetchesOnlyAnUnappliedConfigurationRestartsAdsClosesAndStartsTheNextLevel) {
  for (bool applied : {false, true}) {
    SCOPED_TRACE(applied ? "configuration applied" : "configuration never applied");
    // This flag decides the re-fetch: false must give one "Fetching data..." line after the
    // return, true none.
    settings->isGetDataConfigFromRemote = applied;
    const int startsBefore = levels->numberPlayGame;
    // Events and play counts carry over from the first case to the second, so both are compared
    // with their values before the popup opened.
    const size_t reconnectsBefore = Events("action_reconnect_networks").size();
    // The first case leaves the route at 200. It must fail again before the popup opens, because
    // the first probe goes out with the popup's first frame. The log is cleared as well, or the
    // old "Restart Ads" line would end the wait for the network too early.
    server.Route("/probe", {503, "", false, ""});
    log().Clear();

    ASSERT_NE(OpenFromWin(), nullptr);
    ASSERT_TRUE(GoOnlineAfterARetry());
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Restart Ads"));
    EXPECT_EQ(log().Count("Fetching data..."), applied ? 0u : 1u);
    EXPECT_EQ(Events("action_reconnect_networks").size(), reconnectsBefore + 1);
    EXPECT_TRUE(Showing()) << "it closes with its animation";
    StepFrames(kOpenFrames + 1);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(BackgroundShown());
    EXPECT_EQ(levels->numberPlayGame, startsBefore + 1);
    EXPECT_EQ(engine().Scenes().ActiveSceneName(), "Level2");
    // A loop still running would add about three probes in the next 3 s, so an unchanged count
    // shows it has stopped.
    const size_t probes = log().Count(kProbeLine);
    StepSeconds(3.0);
    EXPECT_EQ(log().Count(kProbeLine), probes) << "the wait ended with the network's return";
    engine().Scenes().LoadImmediately("Level");
  }
}

TEST_F(NetworkReturnTest, ClosedByItsButtonItKeepsProbingAndTheReturnRestartsAdsWithoutASecondStart) {
  KeyValueStore::SetInt("RequireNetwork", 1);
  PopupRequireNetwork* popup = OpenFromWin();
  ASSERT_NE(popup, nullptr);
  StepFrames(kOpenFrames + 1);
  UiButton* ok = Button(*popup, {"Panel", "PopupOnlyRemind", "BtnOk"});
  ASSERT_NE(ok, nullptr);
  ok->Click();
  StepFrames(kOpenFrames + 1);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(levels->numberPlayGame, 1) << "the close started the next level";

  ASSERT_TRUE(GoOnlineAfterARetry());
  // One line comes from the fetch in the fixture's constructor and one from the network's return;
  // the log isn't cleared in this test.
  EXPECT_EQ(log().Count("Fetching data..."), 2u) << "the configuration was never applied";
  EXPECT_EQ(Events("action_reconnect_networks").size(), 1u);
  StepFrames(kOpenFrames + 1);
  EXPECT_EQ(levels->numberPlayGame, 1) << "the close step is skipped";
}

TEST_F(NetworkReturnTest, TheReturnRestartsAdsOnceAndClosesThePopupOpenNowWhenAnEarlierOneKeptProbing) {
  OpenAndCloseTheReminder();
  ASSERT_EQ(levels->numberPlayGame, 1);
  // The reminder's loop is still probing when the mode changes to 2 and the second popup opens, so
  // the return is seen by a loop that began under another popup.
  KeyValueStore::SetInt("RequireNetwork", 2);
  ASSERT_NE(OpenFromWin(), nullptr);
  ASSERT_TRUE(GoOnlineAfterARetry());
  // Long enough for a second loop, had there been one, to see the network too.
  ASSERT_TRUE(PumpUntil([this] { return !Showing(); }));
  StepSeconds(3.0);
  // Two popups were opened but one loop served them, hence one event. The play count of 2 below is
  // one start from the reminder's close and one from this popup's.
  EXPECT_EQ(Events("action_reconnect_networks").size(), 1u);
  EXPECT_EQ(levels->numberPlayGame, 2) << "the popup open now started the next level";
}

}  // namespace
}  // namespace ink::test
