/*
 * Runs a scene change as a routine: two animator triggers bracket a timed wait and the load
 * request. A missing animator costs only the overlay, since the wait and the load go ahead after
 * the warning.
 */
#include "ui/popups/SceneController.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Animator.h"

namespace ink {

void SceneController::OnCreate() { instance.Take(*this, DuplicateRule::MarkThenDestroyAtOnce); }

void SceneController::OnDestroy() { instance.Release(*this); }

void SceneController::VisitRefs(RefVisitor& refs) { refs(transitionAnim); }

void SceneController::LoadScene(std::string nameScene) { StartRoutine(IELoadScene(std::move(nameScene))); }

void SceneController::Trigger(const char* name) {
  if (Animator* animator = transitionAnim.Get()) animator->SetTrigger(name);
  else Log::Warning(std::string("SceneController: no transition animator for '") + name + "'");
}

// Taking the name by value lets the coroutine frame own it across the wait.
Routine SceneController::IELoadScene(std::string nameScene) {
  Trigger("End");
  co_await WaitForSeconds(kCoverSeconds);
  (void)Engine::Instance().Scenes().LoadSceneAsync(nameScene);
  Trigger("Start");
}

}  // namespace ink
