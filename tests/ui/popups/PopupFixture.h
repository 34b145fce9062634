#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsController.h"
#include "platform/tween/TweenSystem.h"
#include "settings/GameManager.h"
#include "support/EngineHarness.h"
#include "ui/popups/DotweenController.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplates.h"

namespace ink::test {

// A popup that keeps the popup contract, the way the game's popups do: it grows in when it becomes active, and
// closes by shrinking with its destroy step and then the follow-up step on the closing tween.
class TestPopup : public Behaviour {
 public:
  Journal* journal = nullptr;

  void OnEnable() override {
    if (DotweenController* animator = GetAnimator()) animator->Scale(0, TweenEase::OutBack, {});
  }

  void ActionClose(std::function<void()> followUp) {
    std::function<void()> destroyStep = [self = Ref<TestPopup>(this)] {
      if (TestPopup* popup = self.Get()) popup->DestoryObj();
    };
    actionClose_ = [destroyStep, followUp = std::move(followUp)] {
      destroyStep();
      if (followUp) followUp();
    };
    GetAnimator()->Scale(1, TweenEase::InBack, actionClose_);
  }

  void DestoryObj() {
    if (journal) journal->push_back("destroy");
    PopupController::GetInstance()->ClosePopup();
    Engine::Instance().Destroy(&Owner());
  }

  DotweenController* GetAnimator() const { return Owner().GetComponent<DotweenController>(); }
  SceneObject& Panel() const { return *GetAnimator()->owner.Get(); }

 private:
  std::function<void()> actionClose_;
};

// The long-lived managers the popups need, the way the app makes them, in a level scene ("Level"); "HomeScene" is
// there to load.
class PopupFixture : public EngineHarness {
 protected:
  PopupFixture() {
    engine().AddSystem(&tweens);
    engine().Scenes().Register("Level", [] { Engine::Instance().CreateObject("level-object"); });
    engine().Scenes().Register("HomeScene", [] { Engine::Instance().CreateObject("home-object"); });
    engine().Scenes().LoadImmediately("Level");

    engine().Graph().BeginBuild();
    SceneObject* root = Create("Managers");
    settings = Create("GameManager", &root->transform())->AddComponent<GameManager>();
    settings->adsController = Create("AdsController", &root->transform())->AddComponent<AdsController>();
    popups = PopupTemplates::CreatePopupController(root->transform());
    engine().DontDestroyOnLoad(root);
    engine().Graph().EndBuild();

    PopupTemplates::Frame frame = PopupTemplates::NewPopup("PopupTest", {400.0f, 300.0f});
    frame.root->AddComponent<TestPopup>()->journal = &journal();
    PopupTemplates::Add(*popups, *frame.root);
    testTemplate = frame.root;
  }
  ~PopupFixture() override { engine().RemoveSystem(&tweens); }

  // A template carrying only T (a popup class whose screens are not part of this test).
  template <class T>
  void AddBareTemplate(const std::string& name) {
    PopupTemplates::Frame frame = PopupTemplates::NewPopup(name, {300.0f, 200.0f});
    frame.root->AddComponent<T>();
    PopupTemplates::Add(*popups, *frame.root);
  }

  bool BackgroundShown() const { return popups->bgPopup->Enabled(); }

  // A popup's opening (or closing) tween, in frames at 60 a second.
  static constexpr int kOpenFrames = static_cast<int>(PopupTemplates::kOpenSeconds * 60.0f + 0.5f);

  TweenSystem tweens;
  GameManager* settings = nullptr;
  PopupController* popups = nullptr;
  SceneObject* testTemplate = nullptr;
};

}  // namespace ink::test
