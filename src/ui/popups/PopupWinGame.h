#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"

namespace ink {

class DotweenController;
class ParticleSystem;
class SceneObject;
class UiButton;
class UiImage;
class UiText;

// The popup that closes a won level: two fireworks, the stars earned lit one by one, and Next and Retry, both
// locked until the celebration is over. Next goes on to the next level, unless the network popup or the rate
// popup has to come first. The line under the stars names the dogs saved, or, after the last level, the end.
class PopupWinGame : public Behaviour {
 public:
  // The celebration: the second firework goes off this long after the first, and Next and Retry take taps
  // this long after the second.
  static constexpr double kFireworkGap = 0.3;
  static constexpr double kCelebrationAfterFireworks = 3.0;
  // Star timing, from the moment the panel has grown to full size.
  static constexpr double kFirstStarDelay = 0.5;
  static constexpr double kNextStarDelay = 0.2;
  // Levels whose win offers the rating popup (while the player has not rated).
  static constexpr int kRateLevels[] = {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

  std::function<void()> actionNextLevel;  // after the closing animation that Next started
  std::function<void()> actionInitStar;   // after the opening animation
  std::function<void()> actionRetry;      // after the closing animation that Retry started
  Ref<DotweenController> dotweenController;
  Ref<UiButton> btnNext;
  Ref<UiButton> btnRetry;
  Ref<UiImage> star_1;
  Ref<UiImage> star_2;
  Ref<UiImage> star_3;
  Ref<ParticleSystem> firework_1;
  Ref<ParticleSystem> firework_2;
  Ref<UiText> textMessage;
  bool isNetwork = false;  // the connectivity probe's answer; offline until it comes

  PopupWinGame() = default;

  // The popup's template, for the popup manager's list.
  static SceneObject* BuildTemplate();

  void OnEnable() override { OnOpen(); }
  void VisitRefs(RefVisitor& refs) override;

  void OnOpen();
  void SetUpClose();
  // Button handlers. The first tap on either decides; later taps, while the popup shrinks, do nothing.
  void ActionNextLevel();
  void ActionRetry();

 private:
  // The line under the stars, for the level just won.
  static std::string Message();
  Task<> CheckNetWork();
  Routine IECelebrate();
  Routine IEInitStar();
  void DestoryObj();
  void ChooseNextStep();
  void StartNextLevel();
  void PlaceFirework(ParticleSystem& firework, int index) const;
  // The close tween, its action field after the destroy step and then `followUp`.
  void Close(std::function<void()>& action, std::function<void()> followUp);

  bool closing_ = false;
};

}  // namespace ink
