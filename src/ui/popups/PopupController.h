#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ink {

// The one popup manager: popups are clones of its templates, made under its own (persistent) parent so that they
// outlive the scene loads they start.
class PopupController : public Behaviour {
 public:
  std::vector<Ref<SceneObject>> listPopup;          // one template per popup class
  Ref<SceneObject> transPopup;                      // where popups are made
  std::vector<Ref<SceneObject>> listPopupShowings;  // every popup made, live or gone

  static PopupController* Instance();

  void OnCreate() override;
  void OnDestroy() override;
  void OnCloned(const CloneMap& map) override;

  // The T of a new popup, or nullptr (with an error line) when no template carries a T.
  template <class T>
  T* ShowPopup() {
    for (const Ref<SceneObject>& tmpl : listPopup) {
      SceneObject* t = tmpl.Get();
      if (!t || !t->GetComponent<T>()) continue;
      SceneObject* parent = transPopup.Get();
      SceneObject* popup = Engine::Instance().Instantiate(*t, parent ? &parent->transform() : nullptr);
      if (!popup) return nullptr;
      listPopupShowings.push_back(popup);
      return popup->GetComponent<T>();
    }
    Log::Error("PopupController: no popup template for this popup");
    return nullptr;
  }

  // True while a popup carrying a T is open.
  template <class T>
  bool CheckPopupShowing() const {
    for (const Ref<SceneObject>& entry : listPopupShowings) {
      SceneObject* popup = entry.Get();
      if (popup && popup->GetComponent<T>()) return true;
    }
    return false;
  }

  void GetMainCameraOnScene();
  void ClosePopupLevel();

 private:
  static inline Ref<PopupController> instance_;
};

}  // namespace ink
