/*
 * Builds the popup canvas at start-up and fills the manager's list with one template per popup
 * class. CreatePopupController makes the live objects and wires them into the manager, then
 * AddGameTemplates has each class build its template and passes it to Add, which keeps it across
 * scene loads and lists it. The popup classes call back into NewPopup for their common root, panel
 * and animator, and BelowTopAd adjusts that frame afterwards.
 */
#include "ui/popups/PopupTemplates.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Vec3.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiImage.h"
#include "ui/popups/DotweenController.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupLevelMenu.h"
#include "ui/popups/PopupLossGame.h"
#include "ui/popups/PopupRateUs.h"
#include "ui/popups/PopupRequireNetwork.h"
#include "ui/popups/PopupUpdateNewVersion.h"
#include "ui/popups/PopupWinGame.h"

namespace ink {

namespace {
constexpr Color kDim{0.02f, 0.04f, 0.12f, 0.6f};
constexpr Color kPanelShadow{0.0f, 0.0f, 0.0f, 0.35f};
}  // namespace

PopupController* PopupTemplates::CreatePopupController(Transform& parent) {
  Engine& engine = Engine::Instance();
  SceneObject* root = engine.CreateObject("PopupController", &parent);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->orderInLayer = PopupController::kCanvasOrder;

  // Neither has a RectLayout: both fill the screen. The dim goes first so that it is drawn under every popup.
  SceneObject* dim = engine.CreateObject("BgPopup", &root->transform());
  auto* bg = dim->AddComponent<UiImage>();
  bg->color = kDim;
  // Off from the start, since no popup is open while the manager is being built.
  bg->SetEnabled(false);
  SceneObject* layer = engine.CreateObject("Popups", &root->transform());

  auto* popups = root->AddComponent<PopupController>();
  popups->canvasPopupController = canvas;
  popups->bgPopup = bg;
  popups->transPopup = layer;
  // Comes last, once the manager's canvas, dim and layer references are set.
  AddGameTemplates(*popups);
  return popups;
}

void PopupTemplates::AddGameTemplates(PopupController& popups) {
  // One line per popup class, as each popup's screens are built.
  (void)popups;
  Add(popups, *PopupWinGame::BuildTemplate());
  Add(popups, *PopupLossGame::BuildTemplate());
  Add(popups, *PopupLevelMenu::BuildTemplate());
  Add(popups, *PopupRequireNetwork::BuildTemplate());
  Add(popups, *PopupRateUs::BuildTemplate());
  Add(popups, *PopupUpdateNewVersion::BuildTemplate());
}

PopupTemplates::Frame PopupTemplates::NewPopup(std::string name, Vec2 panelSize) {
  Engine& engine = Engine::Instance();
  Frame frame;
  frame.root = engine.CreateTemplate(std::move(name));
  frame.panel = engine.CreateObject("Panel", &frame.root->transform());
  auto* layout = frame.panel->AddComponent<RectLayout>();
  layout->sizeDelta = panelSize;
  // Hidden until the opening tween grows it, so the first frame shows no full-size flash.
  frame.panel->transform().SetLocalScale({0.0f, 0.0f});
  auto* image = frame.panel->AddComponent<UiImage>();
  image->cornerRadius = 34.0f;
  image->shadowColor = kPanelShadow;
  image->shadowOffset = {0.0f, 10.0f};
  image->shadowSoftness = 24.0f;

  frame.animator = frame.root->AddComponent<DotweenController>();
  // The tween scales the panel and not the root, so anything hung directly on the root keeps its
  // size, as the win popup's fireworks do.
  frame.animator->owner = frame.panel;
  // Callers pick an entry by index, Scale(0, ...) to open and Scale(1, ...) to close, so the order
  // matters. Z stays 1 in both.
  frame.animator->targetScale = {Vec3{1.0f, 1.0f, 1.0f}, Vec3{0.0f, 0.0f, 1.0f}};
  frame.animator->duration = kOpenSeconds;
  return frame;
}

void PopupTemplates::BelowTopAd(Frame& frame) {
  constexpr float kOffset = 36.0f;  // the ribbon rises 38 units above a panel's top edge
  // For the win popup's panel, 430 tall, the top edge moves from 215 to 179 units above the
  // middle, and its ribbon then reaches 217.
  if (auto* layout = frame.panel->GetComponent<RectLayout>()) layout->SetAnchoredPosition({0.0f, kOffset});
}

void PopupTemplates::Add(PopupController& popups, SceneObject& popupTemplate) {
  // A live object is refused with a logged error and stays out of the list; the caller gets no
  // other sign of it.
  if (!popupTemplate.IsTemplate()) {
    Log::Error("PopupTemplates: '" + popupTemplate.Name() + "' is a live object, not a template; it was not added");
    return;
  }
  Engine::Instance().DontDestroyOnLoad(&popupTemplate);
  popups.listPopup.push_back(&popupTemplate);
}

}  // namespace ink
