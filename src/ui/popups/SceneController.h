#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "pool/SingleInstance.h"

namespace ink {

class Animator;

// The one scene controller: changes scene behind the transition overlay. Its animator covers the screen on "End"
// and uncovers it on "Start"; the new scene begins loading while the screen is covered.
class SceneController : public Behaviour {
 public:
  Ref<Animator> transitionAnim;  // the overlay's states "End" (cover) and "Start" (uncover)

  static inline SingleInstance<SceneController> instance;
  static SceneController* GetInstance() { return instance.Get(); }

  // From "End" to the load: the overlay has covered the screen by then.
  static constexpr double kCoverSeconds = 1.0;

  // "End", 1 s of game time, the asynchronous load of `nameScene` begins (not awaited), then "Start".
  void LoadScene(std::string nameScene);

  void OnCreate() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& refs) override;

 private:
  Routine IELoadScene(std::string nameScene);
  void Trigger(const char* name);
};

}  // namespace ink
