/*
 * Checks who hears an Event and in what order, including when listeners or their owners come and
 * go. Listeners are added with or without an owning behaviour, and each notes its call in a list
 * the test compares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

using EventTest = EngineHarness;

// Needs no hooks; it exists to be an owner whose life ends with its object.
class Listener : public Behaviour {};

TEST_F(EventTest, ListenersRunInOrderAndAnOwnerGoneIsNeverCalled) {
  Event<int> won;
  std::vector<std::string> heard;
  auto* popup = Create("popup")->AddComponent<Listener>();
  auto* hud = Create("hud")->AddComponent<Listener>();
  won.AddListener(popup, [&](int stars) { heard.push_back("popup " + std::to_string(stars)); });
  won.AddListener([&](int stars) { heard.push_back("free " + std::to_string(stars)); });
  const auto hudId = won.AddListener(hud, [&](int stars) { heard.push_back("hud " + std::to_string(stars)); });

  won.Invoke(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"popup 3", "free 3", "hud 3"}));

  heard.clear();
  // Two ways to stop hearing: the popup's owner is destroyed, the hud's listener is removed by its
  // id. Only the free one is left, and the count agrees.
  engine().DestroyImmediate(&popup->Owner());
  won.RemoveListener(hudId);
  won.Invoke(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"free 2"}));
  EXPECT_EQ(won.ListenerCount(), 1u);
}

TEST_F(EventTest, AListenerMayDestroyAnotherListenersOwnerOrAddOneWhileItRuns) {
  Event<> taken;
  std::vector<std::string> heard;
  auto* second = Create("second")->AddComponent<Listener>();
  taken.AddListener([&] {
    heard.push_back("first");
    engine().DestroyImmediate(&second->Owner());
    // Every call adds one more listener. The second Invoke therefore hears "added" once, from the
    // first round, while the one it adds itself waits again.
    taken.AddListener([&] { heard.push_back("added"); });
  });
  taken.AddListener(second, [&] { heard.push_back("second"); });
  taken.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"first"})) << "the destroyed owner is skipped; the new one waits";
  heard.clear();
  taken.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventTest, ACopyStartsWithNoListeners) {
  Event<> original;
  int calls = 0;
  original.AddListener([&] { ++calls; });
  // Copying an object that holds an event must not make its listeners fire twice; the original
  // keeps its own.
  Event<> copy = original;
  copy.Invoke();
  EXPECT_EQ(calls, 0);
  original.Invoke();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ink::test
