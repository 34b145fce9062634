#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "pool/SingleInstance.h"

namespace ink {

class Canvas;
class UiImage;

// The one popup manager. Popups are clones of its templates, made under its own persistent canvas, so that one can
// show over the home screen or any level and outlive the scene load it starts. While a popup is open the canvas
// dims the screen behind it (one switch, not a count) and takes every press meant for what is below.
//
// Every popup follows the same contract: its template carries its behaviour and a DotweenController on its panel;
// it opens with Scale(0, ...) and closes with Scale(1, ...), whose completion runs its destroy step (ClosePopup,
// then destroying its own object) before its follow-up step.
class PopupController : public Behaviour {
 public:
  Ref<SceneObject> transPopup;                      // where popups are made
  std::vector<Ref<SceneObject>> listPopupShowings;  // the popups made; an entry reads empty once its popup is gone
  std::vector<Ref<SceneObject>> listPopup;          // the templates, one per popup class
  Ref<UiImage> bgPopup;                             // the full-screen dim behind popups
  bool isNetwork = false;                           // nothing reads or writes it
  Ref<Canvas> canvasPopupController;                // draws the popups

  // Below the scene transition, above every scene's own interface.
  static constexpr int kCanvasOrder = 50;
  // How long after start the manager looks for a newer version.
  static constexpr double kNewVersionCheckDelay = 0.5;

  PopupController() = default;

  static PopupController* GetInstance();

  // The T of a new popup: the first template in `listPopup` that carries a T, cloned under `transPopup`. Several
  // popups, of one class or not, may be open at once. Null, with an error line and the screen left as it was,
  // when no template carries a T.
  template <class T>
  T* ShowPopup() {
    for (const Ref<SceneObject>& entry : listPopup) {
      SceneObject* tmpl = entry.Get();
      if (!tmpl || !tmpl->GetComponent<T>()) continue;
      SceneObject* popup = Open(*tmpl);
      return popup ? popup->GetComponent<T>() : nullptr;
    }
    NoTemplate();
    return nullptr;
  }

  // Every popup calls this as it destroys itself. It destroys nothing.
  void ClosePopup();
  // Closes the open level menu, if any.
  void ClosePopupLevel();

  // True while a popup carrying a T is open: from ShowPopup until the end of the frame that destroyed it.
  template <class T>
  bool CheckPopupShowing() const {
    for (const Ref<SceneObject>& entry : listPopupShowings) {
      const SceneObject* popup = entry.Get();
      if (popup && popup->GetComponent<T>()) return true;
    }
    return false;
  }

  // The network popups share one wait for the network, so that popups opened one after another (an earlier one
  // closed by its button keeps probing) neither pile up probes nor restart the ads once each. Start answers
  // false when a wait already runs; the wait calls Stop when the network is back.
  bool StartWaitingForNetwork();
  void StopWaitingForNetwork() { waitingForNetwork_ = false; }

  // The popup manager outlives scenes: each scene that starts hands it its main camera.
  void GetMainCameraOnScene();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& refs) override;

 private:
  SceneObject* Open(const SceneObject& tmpl);
  static void NoTemplate();
  bool AnyPopupOpen() const;
  void BlockInputBelow(bool block);
  // Once per run, shortly after start: offers the update when a newer version is known by then.
  Routine IECheckNewVersion();

  static inline SingleInstance<PopupController> instance_;
  bool waitingForNetwork_ = false;  // a network popup's wait for the network runs
};

}  // namespace ink
