/*
 * Runs the real managers, level library and scenes from a simulated win at level 1 to the start of
 * level 2. The simulation plays the level by its own hint, the win popup appears after a delay,
 * and Next is clicked once the celebration has ended. The store and the pools are shared by the
 * whole process, so the fixture clears them before and after the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameServices.h"
#include "app/LevelSimulation.h"
#include "app/PersistentManagers.h"
#include "levels/LevelLibrary.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"
#include "settings/StoredKeys.h"
#include "support/EngineHarness.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupWinGame.h"

namespace ink::test {
namespace {

// The game's own managers and level scenes, the store in memory.
class WinFlowTest : public EngineHarness {
 protected:
  WinFlowTest() {
    KeyValueStore::DeleteAll();
    services_ = std::make_unique<GameServices>(engine());
    EXPECT_EQ(library_.Load(std::filesystem::path(INK_DATA_DIR) / "levels"), "");
    // The level scenes must be registered before they can be loaded by name, as Next does with
    // "Level2".
    library_.RegisterScenes(engine().Scenes());
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
    EXPECT_EQ(PersistentManagers::Create(library_), "");
  }
  ~WinFlowTest() override {
    KeyValueStore::DeleteAll();
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
  }

  // Members are destroyed in reverse order, so the services go before the library; keep this order
  // of declaration.
  LevelLibrary library_;
  std::unique_ptr<GameServices> services_;
};

TEST_F(WinFlowTest, AWonLevelOpensTheWinPopupAndNextPlaysTheFollowingLevel) {
  const LevelSimulation::Outcome outcome = LevelSimulation::Run(engine(), 1, library_.Find(1)->hint);
  ASSERT_TRUE(outcome.win);
  PopupController* popups = PopupController::GetInstance();
  ASSERT_NE(popups, nullptr);
  // The popup has to open between 1.4 and 1.6 s after the win: absent at the first check, present
  // after 0.2 s more.
  StepSeconds(1.4);
  EXPECT_FALSE(popups->CheckPopupShowing<PopupWinGame>());
  StepSeconds(0.2);
  auto* popup = popups->transPopup->GetComponentInChildren<PopupWinGame>();
  ASSERT_NE(popup, nullptr);
  StepSeconds(PopupWinGame::kFireworkGap + PopupWinGame::kCelebrationAfterFireworks + 0.1);
  EXPECT_TRUE(popup->star_3->color == Color::White()) << "level 1 played by its hint earns three stars";
  // Offline, the first start's "RequireNetwork" (2) would put the network popup first.
  KeyValueStore::SetInt(StoredKeys::requireNetwork, 0);
  popup->btnNext->Click();
  // The closing animation is as long as the opening one; the extra 0.1 s covers the load of the
  // next scene.
  StepSeconds(PopupTemplates::kOpenSeconds + 0.1);
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), "Level2");
  EXPECT_FALSE(popups->CheckPopupShowing<PopupWinGame>());
}

}  // namespace
}  // namespace ink::test
