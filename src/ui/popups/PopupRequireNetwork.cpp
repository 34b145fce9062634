/*
 * Tells the player that the network is missing and closes by itself once it is back. OnStart picks
 * the panel by the stored mode and, unless another popup's wait is already running, starts
 * WaitForNetwork. That wait serves all open popups of this class: it probes until it is online,
 * restarts the ads and then closes them one by one. ActionClose, reached from there or from the OK
 * button, shrinks the popup and then runs the steps in `mbListener`.
 */
#include "ui/popups/PopupRequireNetwork.h"

#include <utility>

#include "ads/AdsController.h"
#include "net/NetworkUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelManager.h"
#include "settings/GameManager.h"
#include "settings/RemoteConfigData.h"
#include "settings/StoredKeys.h"
#include "ui/popups/DotweenController.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupWidgets.h"

namespace ink {

void PopupRequireNetwork::VisitRefs(RefVisitor& refs) { refs(dotweenController, popupOnlyRemind, popupRequire); }

void PopupRequireNetwork::OnStart() {
  const int mode = KeyValueStore::GetInt(StoredKeys::requireNetwork, kRequireNetworkAbsent);
  SceneObject* remind = popupOnlyRemind.Get();
  SceneObject* require = popupRequire.Get();
  // Any other mode keeps the panels as the layout has them.
  if (mode == 2 || mode == 1) {
    if (remind) remind->SetActive(mode == 1);
    if (require) require->SetActive(mode == 2);
  }
  // A wait started by an earlier popup closes this one too when the network is back.
  PopupController* popups = PopupController::GetInstance();
  // Without a manager there is no shared wait to ask about, so the popup starts its own.
  if (!popups || popups->StartWaitingForNetwork()) WaitForNetwork();
  if (DotweenController* animator = dotweenController.Get()) animator->Scale(0, TweenEase::OutBack, {});
}

// Probes at once and pauses only after a failed answer. The popup that started the wait may be
// closed and destroyed meanwhile, so nothing after the first `co_await` uses its members; the
// manager and the other controllers are looked up afresh.
Task<> PopupRequireNetwork::WaitForNetwork() {
  for (;;) {
    Log::Error("Run Reload all ads");
    const bool online = co_await NetworkUtil::GetInternetStatus();
    Log::Error("Wait Run ReloadAds Result");
    if (online) break;
    co_await Delay(kProbeIntervalMs);
  }
  Log::Info("Restart Ads");
  PopupController* popups = PopupController::GetInstance();
  // Released before any popup closes, so that a network popup opened by one of the close steps can
  // start a wait of its own.
  if (popups) popups->StopWaitingForNetwork();
  GameManager* settings = GameManager::GetInstance();
  // The remote configuration is fetched again only if it has not arrived yet.
  if (!settings || !settings->isGetDataConfigFromRemote)
    if (RemoteConfigData* remote = RemoteConfigData::Instance()) remote->FetchAgainWhenHaveNetwork();
  if (AdsController* ads = AdsController::Current()) ads->RestartAds();
  // Every network popup still open closes; one closed by its own button meanwhile has nothing left to close. Taken
  // out first: a close may start a level that opens a popup of its own.
  if (!popups) co_return;
  // PopupController::Open erases from and appends to `listPopupShowings`, so closing popups while
  // walking that list could invalidate the loop. The copies are Refs, which read empty if an
  // earlier close has destroyed a later popup.
  std::vector<Ref<PopupRequireNetwork>> open;
  for (const Ref<SceneObject>& entry : popups->listPopupShowings)
    if (SceneObject* popup = entry.Get())
      if (auto* network = popup->GetComponent<PopupRequireNetwork>()) open.emplace_back(network);
  for (const Ref<PopupRequireNetwork>& entry : open)
    if (PopupRequireNetwork* popup = entry.Get()) popup->ActionClose();
}

// Adds the start of the next level to the close steps. Called before ActionClose, it runs ahead of
// the destroy step.
void PopupRequireNetwork::SetActionClose() { mbListener.push_back([this] { ActionContinueGame(); }); }

void PopupRequireNetwork::ActionClose() {
  mbListener.push_back([this] { DestoryObj(); });
  DotweenController* animator = dotweenController.Get();
  // With no animation to wait for, the steps run here; otherwise the popup would never leave the
  // screen.
  if (!animator) {
    Log::Error("PopupRequireNetwork: no animator; closing at once");
    RunCloseActions();
    return;
  }
  animator->Scale(1, TweenEase::InBack, [self = Ref<PopupRequireNetwork>(this)] {
    if (PopupRequireNetwork* popup = self.Get()) popup->RunCloseActions();
  });
}

void PopupRequireNetwork::RunCloseActions() {
  // The popup's object stays until the end of the frame, so the actions may refer to it even after DestoryObj.
  const std::vector<std::function<void()>> actions = mbListener;
  for (const std::function<void()>& action : actions) action();
}

void PopupRequireNetwork::DestoryObj() {
  if (PopupController* popups = PopupController::GetInstance()) popups->ClosePopup();
  Engine::Instance().Destroy(&Owner());
}

void PopupRequireNetwork::ActionContinueGame() {
  if (LevelManager* levels = LevelManager::GetInstance()) levels->ActionStartGame(false);
  else Log::Error("PopupRequireNetwork: no level manager to start the next level");
}

namespace {

using W = PopupWidgets;

// Both panels use this with the same box, so the text stands in one place whichever panel is
// shown.
UiText* Message(SceneObject& parent, const char* text) {
  SceneObject* box = W::Node("Message", parent, {0.5f, 0.0f}, {400.0f, 110.0f}, {0.0f, 300.0f});
  auto* label = box->AddComponent<UiText>();
  label->text = text;
  label->fontSize = 24.0f;
  label->color = W::kGrey;
  label->wrap = true;
  label->lineSpacing = 1.1f;
  return label;
}

// Returns the image, and callers reach the new object through its Owner to hang further parts on
// it. A disc is decoration only and lets presses through.
UiImage* Disc(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, float diameter, Color color,
              float rim) {
  UiImage* disc = W::Panel(*W::Node(name, parent, anchor, {diameter, diameter}, position), color, 0.0f);
  disc->shape = UiShape::Ellipse;
  disc->outlineWidth = rim;
  disc->outlineColor = Color::White();
  disc->raycastTarget = false;
  return disc;
}

// A cloud with a red cross badge: no connection.
void OfflinePicture(SceneObject& panel) {
  SceneObject& disc = Disc(panel, "Picture", {0.5f, 0.0f}, {0.0f, 150.0f}, 150.0f, W::kBlue, 5.0f)->Owner();
  // Positions count from the top left corner of the 150 unit disc. "CloudBase", centred at (75,
  // 92) and 96 by 40, covers x 27 to 123 and y 72 to 112; the three circles end above 112, so the
  // base gives the cloud its flat lower edge.
  auto puff = [&](const char* name, Vec2 centre, Vec2 size, float radius, UiShape shape) {
    UiImage* image = W::Panel(*W::Node(name, disc, {0.0f, 0.0f}, size, centre), Color::White(), radius, false);
    image->shape = shape;
    image->raycastTarget = false;
  };
  puff("CloudBase", {75.0f, 92.0f}, {96.0f, 40.0f}, 20.0f, UiShape::Rectangle);
  puff("CloudLeft", {52.0f, 80.0f}, {46.0f, 46.0f}, 0.0f, UiShape::Ellipse);
  puff("CloudRight", {97.0f, 76.0f}, {54.0f, 54.0f}, 0.0f, UiShape::Ellipse);
  puff("CloudTop", {72.0f, 64.0f}, {60.0f, 60.0f}, 0.0f, UiShape::Ellipse);
  // The badge's centre lies about 65 units from the disc's centre (47 across, 45 down). With a
  // radius of 25 it reaches past the disc's edge at 75.
  SceneObject& badge = Disc(disc, "NoSignal", {0.0f, 0.0f}, {122.0f, 120.0f}, 50.0f, W::kRed, 4.0f)->Owner();
  UiImage* cross = W::Panel(*W::Node("Cross", badge, {0.5f, 0.5f}, {22.0f, 22.0f}), Color::White(), 0.0f, false);
  cross->shape = UiShape::Cross;
  cross->raycastTarget = false;
}

}  // namespace

SceneObject* PopupRequireNetwork::BuildTemplate() {
  PopupTemplates::Frame frame = PopupTemplates::NewPopup("PopupRequireNetwork", {460.0f, 520.0f});
  SceneObject& panel = *frame.panel;
  auto* popup = frame.root->AddComponent<PopupRequireNetwork>();
  popup->dotweenController = frame.animator;

  W::Ribbon(panel, "No Internet", W::kBlue);
  OfflinePicture(panel);

  // The variant panels fill the popup panel; the requiring one shows until the stored mode says otherwise.
  SceneObject* remind = Engine::Instance().CreateObject("PopupOnlyRemind", &panel.transform());
  Message(*remind, "You are offline. Connect to Wi-Fi or mobile data to get the most out of the game.");
  UiButton* ok = W::PillButton(*remind, "BtnOk", {0.5f, 1.0f}, {0.0f, -70.0f}, {220.0f, 78.0f}, W::kGreen, "OK");
  ok->onClick.AddPersistentListener(popup, &PopupRequireNetwork::ActionClose);
  // Only the reminder can be dismissed with the device's back action; the requiring panel has no
  // button that answers to it.
  ok->respondsToBack = true;
  remind->SetActive(false);
  popup->popupOnlyRemind = remind;

  SceneObject* require = Engine::Instance().CreateObject("PopupRequire", &panel.transform());
  Message(*require, "The game needs the internet. Please turn on Wi-Fi or mobile data to keep playing.");
  // This stands at the height where the other panel has its OK button, but is plain text on a
  // band, so there is nothing to press.
  SceneObject* waiting = W::Node("Waiting", *require, {0.5f, 1.0f}, {360.0f, 60.0f}, {0.0f, -70.0f});
  W::Panel(*waiting, {0.84f, 0.92f, 0.98f, 1.0f}, 30.0f, false)->raycastTarget = false;
  W::Label(*waiting, "Text", "Waiting for connection\u2026", 22.0f, W::kNavy);
  popup->popupRequire = require;
  return frame.root;
}

}  // namespace ink
