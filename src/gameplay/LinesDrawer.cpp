#include "gameplay/LinesDrawer.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsController.h"
#include "audio/SoundManager.h"
#include "gameplay/GameDrawController.h"
#include "gameplay/LinesGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiEventSystem.h"
#include "scene/PhysicsLayerNames.h"

namespace ink {

Vec2 LinesDrawer::DrawingAreaHalfSize(Vec2 viewSize) { return viewSize * (0.5f + kDrawingAreaMargin); }

void LinesDrawer::OnStart() {
  cam = Camera::Main();
  isSetRigibody2D = false;
  if (GameDrawController* c = GameDrawController::GetInstance()) {
    _countDrawLine = c->countDrawLineMax;
    _countDrawPoints = c->countDrawPointsMax;
  }
  cantDrawOverLayerIndex = Physics2D::NameToLayer(PhysicsLayerNames::kCantDrawOver);
  // Every stroke the level allows, made now rather than as the finger goes down.
  listLine.reserve(static_cast<size_t>(std::max(_countDrawLine, 0)));
  if (SceneObject* tmpl = lineTemplate.Get())
    strokes_.Preload(*tmpl, transform(), _countDrawLine, _countDrawPoints, lineColor);
  if (AdsController* ads = AdsController::Current()) {
    resetAsker_ = ads;
    resetListener_ = ads->OnResetDrawLineGame.AddListener(this, [this] { ResetDrawLineGame(); });
  }
}

void LinesDrawer::OnDestroy() {
  if (AdsController* ads = resetAsker_.Get()) ads->OnResetDrawLineGame.RemoveListener(resetListener_);
}

void LinesDrawer::OnUpdate() {
  if (_countDrawLine < 1) return;
  // A press on a button of the screen is the button's, not the start of a stroke.
  const UiEventSystem* ui = UiEventSystem::Current();
  if (Input::GetPointerDown() && !(ui && ui->PressTakenThisFrame())) BeginDraw();
  if (currentLine) Draw();
  if (Input::GetPointerUp() && isStartDraw) EndDraw();
}

void LinesDrawer::BeginDraw() {
  if (isStartDraw) return;
  isStartDraw = true;
  currentLine.Reset();
  if (!lineTemplate) {
    Log::Error("LinesDrawer: no line template");
    return;
  }
  LinesGame* line = strokes_.Take();
  if (!line) return;
  currentLine = line;
  listLine.push_back(line);
  const GameDrawController* c = GameDrawController::GetInstance();
  line->InitLine(c ? c->max2Star : 0, c ? c->max3Star : 0, c ? c->countDrawPointsMax : 0);
  line->UsePhysics(false);
  line->SetLineColor(lineColor);
  line->SetPointsMinDistance(linePointsMinDistance);
  line->SetLineWidth(lineWidth);
}

void LinesDrawer::Draw() {
  LinesGame* line = currentLine.Get();
  if (!line) return;
  if (line->pointsCount >= _countDrawPoints) {
    EndDraw();
    return;
  }
  Camera* camera = cam.Get();
  if (!camera) return;
  const Vec2 p = camera->ScreenToWorldPoint(Input::PointerPosition());
  const Vec2 fromCentre = p - camera->transform().Position();
  const Vec2 half = DrawingAreaHalfSize(camera->ViewSize());
  // Written so that a point that is not a number fails it too.
  if (!(std::fabs(fromCentre.x) <= half.x && std::fabs(fromCentre.y) <= half.y)) return;
  // Point tests against both masks first, then the segment tests, as the two refusals are ordered.
  if (Physics2D::CircleCast(p, lineWidth / 3.0f, Vec2{}, 1.0f, cantDrawOverLayer)) return;
  if (Physics2D::CircleCast(p, lineWidth / 3.0f, Vec2{}, 1.0f, waterLayer)) return;
  // From the second point on: the segment back to the first may jump over a dog just as well as any later one.
  if (line->pointsCount >= 1) {
    const Vec2 last = line->GetLastPoint();
    if (Physics2D::Linecast(p, last, cantDrawOverLayer)) return;
    if (Physics2D::Linecast(p, last, waterLayer)) return;
  }
  const LinesGame::AddedPoint added = line->AddPoint(p);
  if (!added.added) return;
  if (GameDrawController* c = GameDrawController::GetInstance()) c->PointDrawn(added.starLost);
}

void LinesDrawer::EndDraw() {
  if (isEndDraw) return;
  isEndDraw = true;
  if (LinesGame* line = currentLine.Get()) {
    if (line->pointsCount < 2) {
      // A tap: the stroke is dropped and no stroke is used up.
      isEndDraw = false;
      isStartDraw = false;
      std::erase(listLine, Ref<LinesGame>(line));
      currentLine.Reset();
      strokes_.Give(*line);
      return;
    }
    line->Owner().SetLayer(cantDrawOverLayerIndex);
    line->UsePhysics(true);
    currentLine.Reset();
    --_countDrawLine;
    if (GameDrawController* c = GameDrawController::GetInstance()) c->CheckCountLine(_countDrawLine);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("EndDraw");
  }
  if (_countDrawLine > 0) {
    isEndDraw = false;
    isStartDraw = false;
    return;
  }
  if (!isSetRigibody2D) {
    isSetRigibody2D = true;
    if (GameDrawController* c = GameDrawController::GetInstance()) {
      c->InitDogEndDraw();
      c->StartCountTime();
      c->StartSpawnBee();
    }
  }
}

Vec2 LinesDrawer::GetPosRandomPoint() const {
  if (listLine.empty()) return {};
  const LinesGame* line = listLine[static_cast<size_t>(Random::Range(0, static_cast<int>(listLine.size())))].Get();
  return line ? line->GetRandomPoint() : Vec2{};
}

void LinesDrawer::ResetDrawLineGame() {
  const GameDrawController* level = GameDrawController::GetInstance();
  if ((level && level->IsWinPopupShowing()) || Engine::Instance().Scenes().ActiveSceneName() == "HomeScene") {
    Log::Info("Don't reset because win game or at home scene");
    return;
  }
  if (isEndDraw) {
    Log::Info("Don't reset because finish draw");
    return;
  }
  isSetRigibody2D = false;
  isEndDraw = false;
  isStartDraw = false;
  if (LinesGame* line = currentLine.Get()) {
    line->ResetPointLine();
    if (GameDrawController* c = GameDrawController::GetInstance()) c->ResetSlideProcess();
  }
  for (auto& entry : listLine)
    if (LinesGame* line = entry.Get()) Engine::Instance().DestroyImmediate(&line->Owner());
  listLine.clear();
  currentLine.Reset();
  if (GameDrawController* c = GameDrawController::GetInstance()) {
    _countDrawLine = c->countDrawLineMax;
    _countDrawPoints = c->countDrawPointsMax;
  }
  // The strokes just destroyed are made again here, in this one frame, rather than as the next ones begin.
  strokes_.TopUp(_countDrawLine);
  Log::Info("Reset successfully");
}

}  // namespace ink
