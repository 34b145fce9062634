#pragma once

#include <string>

#include "platform/engine/Vec2.h"

namespace ink {

class DotweenController;
class PopupController;
class SceneObject;
class Transform;

// Where the popups come from. The popup manager is made on its own canvas, and every popup the game has gets its
// template made once, at start, and put in the manager's list. A popup class brings a function that builds its
// template (usually from NewPopup) and adds one line to AddGameTemplates. The home screen's settings popup sits
// above this folder, so whoever builds the managers adds its template, last, after these.
//
// Templates are detached trees (they cannot hang under the manager's live object), held by the manager's list
// and kept alive across scene loads like the manager itself.
class PopupTemplates {
 public:
  // A popup's template as NewPopup makes it: the root fills the popup layer, the panel sits in its middle at
  // scale 0, and the animator grows the panel to full size (targetScale[0]) and shrinks it back to nothing
  // (targetScale[1]). The popup class goes on the root; its content goes on the panel.
  struct Frame {
    SceneObject* root = nullptr;
    SceneObject* panel = nullptr;
    DotweenController* animator = nullptr;
  };

  static constexpr float kOpenSeconds = 0.3f;

  // The manager under `parent` (the long-lived managers' object), its canvas, dim background and popup layer,
  // with the templates of this folder's popups (AddGameTemplates).
  static PopupController* CreatePopupController(Transform& parent);

  // The template of every popup class of this folder, in the manager's list.
  static void AddGameTemplates(PopupController& popups);

  // A new, empty popup template in the look of the game's popups: a white rounded panel of `panelSize` canvas
  // units with a soft shadow.
  static Frame NewPopup(std::string name, Vec2 panelSize);
  // Moves the panel of a popup that shows the MREC down, so that the MREC (top centre, 250 units tall) leaves
  // its title ribbon in view.
  static void BelowTopAd(Frame& frame);
  // Hands a template to the manager; from here on it survives scene loads.
  static void Add(PopupController& popups, SceneObject& popupTemplate);
};

}  // namespace ink
