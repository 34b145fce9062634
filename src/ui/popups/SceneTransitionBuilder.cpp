/*
 * Builds the small object tree that SceneController drives, with canvas, animator and controller
 * on the root and the image on a child. The clips address that child as "Overlay" and the
 * controller triggers "End" and "Start", so these strings must stay in step.
 */
#include "ui/popups/SceneTransitionBuilder.h"

#include "platform/engine/Engine.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "ui/popups/SceneController.h"

namespace ink {

namespace {
// The navy of the interface, nearly black: the screen goes dark, not grey.
constexpr Color kCover{0.03f, 0.05f, 0.1f, 1.0f};
}  // namespace

SceneController* SceneTransitionBuilder::Build(Transform& parent) {
  Engine& engine = Engine::Instance();
  SceneObject* root = engine.CreateObject("SceneController", &parent);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->orderInLayer = kCanvasOrder;

  // No RectLayout: it fills the canvas, which is the whole screen.
  SceneObject* overlay = engine.CreateObject("Overlay", &root->transform());
  auto* image = overlay->AddComponent<UiImage>();
  image->color = kCover;
  overlay->SetActive(false);

  const float d = kFadeSeconds;
  auto* animator = root->AddComponent<Animator>();
  animator->AddState("Idle",
                     AnimationClip::Once(0.0f).Active("Overlay", {{0.0f, false}}).Alpha("Overlay", {{0.0f, 0.0f}}));
  // Active from time 0, or the fade would run unseen. Alpha reaches 1 at 0.45 s, leaving about
  // 0.55 s of the controller's 1 s wait fully covered.
  animator->AddState("End", AnimationClip::Once(d)
                                .Active("Overlay", {{0.0f, true}})
                                .Alpha("Overlay", {{0.0f, 0.0f}, {d, 1.0f, Ease::InOut}}));
  // The overlay stays active until 0.45 s, when alpha reaches 0; switching it off earlier would
  // cut the fade short.
  animator->AddState("Start", AnimationClip::Once(d)
                                  .Active("Overlay", {{0.0f, true}, {d, false, Ease::Step}})
                                  .Alpha("Overlay", {{0.0f, 1.0f}, {d, 0.0f, Ease::InOut}}));

  auto* controller = root->AddComponent<SceneController>();
  controller->transitionAnim = animator;
  return controller;
}

}  // namespace ink
