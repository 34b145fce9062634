/*
 * Runs the FBS component on a scene object against the platform and push message services, and
 * reads its effects from the engine log. A test makes the component, steps frames so that the
 * dependency check and the queued deliveries can run, and raises tokens or messages by hand. The
 * services keep static state, so the fixture resets them on both sides of a test.
 */
#include "analytics/FBS.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/services/PlatformServices.h"
#include "platform/services/PushMessageService.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

class PushMessages : public EngineHarness {
 protected:
  PushMessages() {
    PlatformServices::Reset();
    PushMessageService::Reset();
  }
  ~PushMessages() override {
    PlatformServices::Reset();
    PushMessageService::Reset();
  }
  FBS* Make() { return Create("FBS")->AddComponent<FBS>(); }
};

TEST_F(PushMessages, ReadyServicesIssueATokenThatIsLoggedWithoutItsValue) {
  std::string token;
  // Subscribed before the component exists, so the test holds the issued value and can prove that
  // it is absent from the log.
  PushMessageService::SubscribeTokenReceived([&token](const std::string& t) { token = t; });
  Make();
  StepFrames(3);
  EXPECT_TRUE(PlatformServices::HasDefaultInstance());
  ASSERT_EQ(token.size(), 32u);
  EXPECT_TRUE(log().Contains(LogLevel::Info, "Received a registration token"));
  EXPECT_FALSE(log().ContainsSubstring(token)) << "the token is never written to the log";
}

TEST_F(PushMessages, MessagesReachTheHandlerOnALaterTaskPointAndAreLoggedBySender) {
  Ref<SceneObject> owner = &Make()->Owner();
  StepFrames(1);
  PushMessageService::RaiseMessageReceived({"sender-42", {{"title", "hello"}}});
  EXPECT_FALSE(log().ContainsSubstring("Received a new message from")) << "never inside the raising call";
  StepFrames(1);
  EXPECT_TRUE(log().Contains(LogLevel::Info, "Received a new message from: sender-42"));

  // The Ref to the owner was taken while it was alive; two frames are stepped below so that a late
  // delivery would still show.
  engine().DestroyImmediate(owner.Get());
  PushMessageService::RaiseMessageReceived({"sender-43", {}});
  StepFrames(2);
  EXPECT_FALSE(log().ContainsSubstring("sender-43")) << "a destroyed listener is unsubscribed";
}

TEST_F(PushMessages, AFailedCheckIsLoggedOnceAndTheHandlersStaySubscribed) {
  PlatformServices::ScriptCheckAnswers({DependencyStatus::Disabled});
  Make();
  // Long enough for a repeated check to log its message a second time.
  StepFrames(120);
  EXPECT_EQ(log().Count("Could not resolve all platform service dependencies: Disabled"), 1u);
  EXPECT_FALSE(PlatformServices::HasDefaultInstance());
  EXPECT_FALSE(log().ContainsSubstring("registration token"));

  PushMessageService::RaiseTokenReceived("abc");
  PushMessageService::RaiseMessageReceived({"sender-7", {}});
  StepFrames(1);
  EXPECT_TRUE(log().Contains("Received a registration token"));
  EXPECT_TRUE(log().Contains("Received a new message from: sender-7"));
}

}  // namespace
}  // namespace ink::test
