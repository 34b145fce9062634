/*
 * Runs the popup shown after a won level, from its celebration to the choice of what follows.
 * OnOpen starts the network check, the fireworks and the growing panel; the stars light up once
 * the panel has grown, and the buttons work only after the fireworks. Next and Retry both go
 * through Close, which shrinks the panel, destroys the popup and then runs the follow-up. After
 * Next, ChooseNextStep shows the network popup, the rating popup or the next level, using the
 * answer the check left in isNetwork.
 */
#include "ui/popups/PopupWinGame.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ads/AdsController.h"
#include "audio/SoundManager.h"
#include "gameplay/GameDrawController.h"
#include "net/NetworkUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenEase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelManager.h"
#include "settings/StoredKeys.h"
#include "ui/popups/DotweenController.h"
#include "ui/popups/PopupController.h"
#include "ui/popups/PopupRateUs.h"
#include "ui/popups/PopupRequireNetwork.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupWidgets.h"

namespace ink {

namespace {

// White leaves the star's gold base colour as it is; kUnlit turns it black.
constexpr Color kLit{1.0f, 1.0f, 1.0f, 1.0f};

// Where the fireworks burst: canvas units from the middle of the screen, over the panel's top corners.
constexpr Vec2 kFireworkSpots[2] = {{-165.0f, -330.0f}, {165.0f, -310.0f}};

// Without a sound manager the popup simply runs silent.
void PlaySfx(const char* name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(name);
}

void SetColor(const Ref<UiImage>& image, Color color) {
  if (UiImage* i = image.Get()) i->color = color;
}

void SetInteractable(const Ref<UiButton>& button, bool interactable) {
  if (UiButton* b = button.Get()) b->SetInteractable(interactable);
}

// A burst of sparks that spread, slow down, sag and fade: one firework.
ParticleSystem* Firework(SceneObject& root, const char* name, Color inner, Color outer) {
  SceneObject* o = Engine::Instance().CreateObject(name, &root.transform());
  auto* fx = o->AddComponent<ParticleSystem>();
  // Above the popup canvas, under the scene transition.
  fx->sortingLayer = Canvas::kUiSortingLayer;
  // One above the popup canvas in the same sorting layer, or the panel would cover the sparks.
  fx->orderInLayer = PopupController::kCanvasOrder + 1;
  fx->playOnAwake = false;
  fx->looping = false;
  fx->duration = 0.6f;
  fx->rateOverTime = 0.0f;
  // The second burst comes while the first is still alive, as sparks last at least 0.9 seconds.
  // The cap below must therefore hold both: 70 + 40 = 110.
  fx->bursts = {{0.0f, 70}, {0.35f, 40}};
  fx->maxParticles = 110;
  fx->shape = ParticleSystem::EmitShape::Circle;
  fx->radius = 0.08f;
  fx->startSpeed = {2.6f, 6.4f};
  fx->drag = 2.0f;
  fx->gravity = {0.0f, -2.0f};
  fx->startLifetime = {0.9f, 1.5f};
  fx->startSize = {0.12f, 0.24f};
  fx->startColor = {inner, outer};
  fx->simulationSpace = ParticleSystem::Space::World;
  fx->sizeOverLifetime = Curve({{0.0f, 1.2f}, {0.3f, 1.0f}, {1.0f, 0.35f}});
  // Sparks stay opaque for the first 65 percent of their life, then fade to nothing.
  fx->colorOverLifetime = Gradient({{0.0f, Color::White()}}, {{0.0f, 1.0f}, {0.65f, 1.0f}, {1.0f, 0.0f}});
  // Stays inactive until IECelebrate switches it on.
  o->SetActive(false);
  return fx;
}

}  // namespace

void PopupWinGame::VisitRefs(RefVisitor& refs) {
  refs(dotweenController, btnNext, btnRetry, star_1, star_2, star_3, firework_1, firework_2, textMessage);
}

void PopupWinGame::OnOpen() {
  // Not awaited: the popup opens at once and the answer reaches isNetwork later. ChooseNextStep
  // uses whatever stands there when the popup has closed.
  CheckNetWork();
  if (AdsController* ads = AdsController::Current()) ads->ShowMRECAds();
  // Handed to the opening tween below, so the first star waits for the panel to reach full size.
  // The Ref covers a popup destroyed before that.
  PopupWidgets::AppendStep(actionInitStar, [self = Ref<PopupWinGame>(this)] {
    if (PopupWinGame* popup = self.Get()) popup->StartRoutine(popup->IEInitStar());
  });
  // Both buttons stay off until the end of IECelebrate, so the popup can't be closed by them in
  // the middle of the fireworks.
  SetInteractable(btnNext, false);
  SetInteractable(btnRetry, false);
  for (const Ref<UiImage>* star : {&star_1, &star_2, &star_3}) SetColor(*star, PopupWidgets::kUnlit);
  if (UiText* message = textMessage.Get()) message->text = Message();
  // Runs alongside the opening tween and the stars; neither waits for the other.
  StartRoutine(IECelebrate());
  if (DotweenController* animator = dotweenController.Get()) animator->Scale(0, TweenEase::OutBack, actionInitStar);
}

std::string PopupWinGame::Message() {
  // Next at the last level starts it again: the player should hear that this is the end, not a loop.
  const LevelManager* levels = LevelManager::GetInstance();
  // Levels count from 1, so the last one's number equals the size of the list: with 40 levels,
  // that is level 40.
  if (levels && levels->levelMapCurrent == static_cast<int>(levels->levelAssetData.levelDataModel.levelDatas.size()))
    return "Every level done!";
  const GameDrawController* level = GameDrawController::GetInstance();
  return level && level->dogs.size() > 1 ? "The pups are safe!" : "The pup is safe!";
}

Task<> PopupWinGame::CheckNetWork() {
  // Taken before the wait, because the popup may be destroyed while the check is under way. After
  // the wait the popup is reached only through this Ref.
  Ref<PopupWinGame> self = this;
  const bool online = co_await NetworkUtil::GetInternetStatus();
  if (PopupWinGame* popup = self.Get()) popup->isNetwork = online;
}

Routine PopupWinGame::IECelebrate() {
  // Both objects must be active before Play is called on them; they are switched on together,
  // ahead of the first wait.
  for (const Ref<ParticleSystem>* fx : {&firework_1, &firework_2})
    if (ParticleSystem* f = fx->Get()) f->Owner().SetActive(true);
  co_await EndOfFrame{};
  if (ParticleSystem* f = firework_1.Get()) {
    PlaceFirework(*f, 0);
    f->Play();
  }
  PlaySfx("Firework_1");
  co_await WaitForSeconds(kFireworkGap);
  if (ParticleSystem* f = firework_2.Get()) {
    PlaceFirework(*f, 1);
    f->Play();
  }
  PlaySfx("Firework_2");
  co_await WaitForSeconds(kCelebrationAfterFireworks);
  // The only place that turns the buttons on. Leaving the routine earlier would leave the player
  // with two dead buttons.
  SetInteractable(btnNext, true);
  SetInteractable(btnRetry, true);
}

Routine PopupWinGame::IEInitStar() {
  // Read at each step, as the level's count stands then; without a level every star is lit.
  auto stars = [] {
    GameDrawController* level = GameDrawController::GetInstance();
    return level ? level->starCollect : 3;
  };
  // With two stars collected, star_1 lights after kFirstStarDelay and star_2 after kNextStarDelay,
  // then the routine ends and star_3 stays black.
  co_await WaitForSeconds(kFirstStarDelay);
  SetColor(star_1, kLit);
  PlaySfx("StarSound");
  if (stars() == 1) co_return;
  co_await WaitForSeconds(kNextStarDelay);
  SetColor(star_2, kLit);
  PlaySfx("StarSound");
  if (stars() == 2) co_return;
  co_await WaitForSeconds(kNextStarDelay);
  SetColor(star_3, kLit);
  PlaySfx("StarSound");
}

void PopupWinGame::PlaceFirework(ParticleSystem& firework, int index) const {
  // The sparks live in the world, drawn by the main camera; the spot is a point of the popup's screen.
  Camera* camera = Camera::Main();
  PopupController* popups = PopupController::GetInstance();
  const Canvas* canvas = popups ? popups->canvasPopupController.Get() : nullptr;
  // With no camera or canvas the firework keeps its old position, and the caller still plays it.
  if (!camera || !canvas) return;
  const UiRect root = canvas->RootRect();
  // Offsets count from the middle of the canvas, with y growing downwards. On a root of 720 by
  // 1280 starting at 0, 0, index 0 gives (195, 310), which is up and to the left. The index must
  // be 0 or 1.
  const Vec2 spot{root.x + root.width * 0.5f + kFireworkSpots[index].x,
                  root.y + root.height * 0.5f + kFireworkSpots[index].y};
  firework.transform().SetPosition(camera->ScreenToWorldPoint(canvas->CanvasToScreen(spot)));
}

// Switching off Next alone is enough, as both button actions return early once closing_ is set.
void PopupWinGame::SetUpClose() { SetInteractable(btnNext, false); }

// The order of the two steps matters: the popup leaves the manager and is destroyed first, and
// only then may the follow-up show another popup or start a level. The action is the caller's own
// field, so steps it already holds run before both.
void PopupWinGame::Close(std::function<void()>& action, std::function<void()> followUp) {
  Ref<PopupWinGame> self = this;
  PopupWidgets::AppendStep(action, [self] {
    if (PopupWinGame* popup = self.Get()) popup->DestoryObj();
  });
  PopupWidgets::AppendStep(action, std::move(followUp));
  if (DotweenController* animator = dotweenController.Get()) animator->Scale(1, TweenEase::InBack, action);
}

void PopupWinGame::ActionNextLevel() {
  // A second tap while the popup shrinks would stack a second set of steps on the closing tween.
  if (closing_) return;
  closing_ = true;
  SetUpClose();
  Close(actionNextLevel, [self = Ref<PopupWinGame>(this)] {
    // Destroyed objects are freed at the end of the frame: the popup is still readable here.
    if (PopupWinGame* popup = self.Get()) popup->ChooseNextStep();
  });
}

// Replays the level directly, without ChooseNextStep, so neither the network nor the rating popup
// comes up on this way out.
void PopupWinGame::ActionRetry() {
  if (closing_) return;
  closing_ = true;
  SetUpClose();
  Close(actionRetry, [] {
    if (LevelManager* levels = LevelManager::GetInstance()) levels->ActionPlayAgain();
  });
}

void PopupWinGame::DestoryObj() {
  for (const Ref<ParticleSystem>* fx : {&firework_1, &firework_2})
    if (ParticleSystem* f = fx->Get()) f->Stop();
  // Takes down the ad that OnOpen put up, so it does not stay over the next popup or level.
  if (AdsController* ads = AdsController::Current()) ads->HideMREAds();
  if (PopupController* popups = PopupController::GetInstance()) popups->ClosePopup();
  Engine::Instance().Destroy(&Owner());
}

void PopupWinGame::ChooseNextStep() {
  LevelManager* levels = LevelManager::GetInstance();
  PopupController* popups = PopupController::GetInstance();
  const int plays = levels ? levels->numberPlayGame : 0;
  const int level = levels ? levels->levelMapCurrent : 0;
  const int range = KeyValueStore::GetInt(StoredKeys::rangeShowRequireNetwork, 1);
  const int requireNetwork = KeyValueStore::GetInt(StoredKeys::requireNetwork, 0);

  // Asking for the network takes three things at once: the check found no connection or has not
  // reported one, the play count fits the range, and the stored mode is 1 or 2. This case comes
  // before the rating, so the two popups are not shown together.
  if (!isNetwork && LevelManager::IsMultiple(plays, range) && (requireNetwork == 1 || requireNetwork == 2)) {
    Log::Info("Show popup require network");
    if (PopupRequireNetwork* network = popups ? popups->ShowPopup<PopupRequireNetwork>() : nullptr) {
      // Hands the start of the next level to that popup, which does it on closing; hence the
      // return without StartNextLevel. The rating popup below is used the same way.
      network->SetActionClose();
      return;
    }
    // Without that popup the player would be left on the won level with nothing to tap.
    StartNextLevel();
    return;
  }
  // A rating is asked for only after the levels listed in kRateLevels, and only while the stored
  // rateUs value is 0.
  const bool rateLevel = std::find(std::begin(kRateLevels), std::end(kRateLevels), level) != std::end(kRateLevels);
  if (KeyValueStore::GetInt(StoredKeys::rateUs, 0) == 0 && rateLevel) {
    if (PopupRateUs* rate = popups ? popups->ShowPopup<PopupRateUs>() : nullptr) {
      rate->SetActionClose();
      return;
    }
  }
  // Also reached when the rating popup was due but could not be shown, so the player still moves
  // on.
  StartNextLevel();
}

void PopupWinGame::StartNextLevel() {
  if (LevelManager* levels = LevelManager::GetInstance()) levels->ActionStartGame(false);
  else Log::Error("PopupWinGame: no level manager to start the next level");
}

SceneObject* PopupWinGame::BuildTemplate() {
  PopupTemplates::Frame frame = PopupTemplates::NewPopup("PopupWinGame", {450, 430});
  // OnOpen shows the MREC above this popup, so the panel has to make room for it.
  PopupTemplates::BelowTopAd(frame);
  SceneObject& panel = *frame.panel;
  auto* popup = frame.root->AddComponent<PopupWinGame>();
  popup->dotweenController = frame.animator;

  PopupWidgets::Ribbon(panel, "Level Complete!", PopupWidgets::kOrange);
  popup->star_1 = PopupWidgets::Star(panel, "star_1", {0.5f, 0.0f}, {-118, 150}, 96);
  // The middle star is larger and sits higher. It spans -58 to 58 across and its neighbours end at
  // -70 and 70, which leaves gaps of 12 units.
  popup->star_2 = PopupWidgets::Star(panel, "star_2", {0.5f, 0.0f}, {0, 130}, 116);
  popup->star_3 = PopupWidgets::Star(panel, "star_3", {0.5f, 0.0f}, {118, 150}, 96);
  SceneObject* message = PopupWidgets::Node("Message", panel, {0.5f, 0.0f}, {380, 40}, {0, 240});
  // This text is a placeholder; OnOpen replaces it with the result of Message.
  popup->textMessage = PopupWidgets::Label(*message, "Text", "The pup is safe!", 26, PopupWidgets::kGrey, false);

  // Centred 104 units either side of the middle and 188 wide, the two buttons leave 20 units
  // between them and 27 to each side of the 450 unit panel.
  UiButton* retry = PopupWidgets::PillButton(panel, "BtnRetry", {0.5f, 1.0f}, {-104, -70}, {188, 78},
                                             PopupWidgets::kBlue, "Retry");
  retry->onClick.AddPersistentListener(popup, &PopupWinGame::ActionRetry);
  popup->btnRetry = retry;
  UiButton* next = PopupWidgets::PillButton(panel, "BtnNext", {0.5f, 1.0f}, {104, -70}, {188, 78},
                                            PopupWidgets::kGreen, "Next");
  next->onClick.AddPersistentListener(popup, &PopupWinGame::ActionNextLevel);
  popup->btnNext = next;

  // Not on the panel: the sparks keep their size while the panel grows and shrinks.
  popup->firework_1 = Firework(*frame.root, "firework_1", {1.0f, 0.93f, 0.45f, 1}, {1.0f, 0.55f, 0.2f, 1});
  popup->firework_2 = Firework(*frame.root, "firework_2", {1.0f, 0.5f, 0.75f, 1}, {0.45f, 0.8f, 1.0f, 1});
  return frame.root;
}

}  // namespace ink
