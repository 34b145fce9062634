#include "gameplay/StrokePool.h"

#include <algorithm>

#include "gameplay/LinesGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace ink {

void StrokePool::Preload(SceneObject& lineTemplate, Transform& parent, int strokes, int points, const Gradient& color) {
  template_ = &lineTemplate;
  parent_ = &parent.Owner();
  points_ = points;
  color_ = color;
  TopUp(strokes);
}

void StrokePool::TopUp(int strokes) {
  std::erase_if(ready_, [](const Ref<LinesGame>& line) { return !line; });
  const int missing = strokes - ReadyCount();
  if (missing <= 0) return;
  ready_.reserve(static_cast<size_t>(strokes));
  // The new clones go under the ones already ready, so strokes are still taken in the order they were made.
  std::vector<Ref<LinesGame>> made;
  for (int i = 0; i < missing; ++i)
    if (LinesGame* line = Clone()) made.emplace_back(line);
  ready_.insert(ready_.begin(), made.rbegin(), made.rend());
}

LinesGame* StrokePool::Take() {
  LinesGame* line = nullptr;
  while (!line && !ready_.empty()) {
    line = ready_.back().Get();
    ready_.pop_back();
  }
  if (!line) line = Clone();
  if (!line) return nullptr;
  Ref<LinesGame> taken = line;
  line->Owner().SetActive(true);
  return taken.Get();
}

void StrokePool::Give(LinesGame& line) {
  SceneObject& object = line.Owner();
  object.SetActive(false);
  if (!line.ClearPoints()) {
    Engine::Instance().DestroyImmediate(&object);
    return;
  }
  ready_.emplace_back(&line);
}

int StrokePool::ReadyCount() const {
  return static_cast<int>(
      std::count_if(ready_.begin(), ready_.end(), [](const Ref<LinesGame>& line) { return bool(line); }));
}

LinesGame* StrokePool::Clone() {
  SceneObject* tmpl = template_.Get();
  if (!tmpl) return nullptr;
  // Clones of a switched-off template arrive switched off: nothing of them runs, and neither the physics nor the
  // renderer knows them, until a stroke begins. A template never runs, so this changes nothing else.
  tmpl->SetActive(false);
  SceneObject* parent = parent_.Get();
  SceneObject* stroke = Engine::Instance().Instantiate(*tmpl, parent ? &parent->transform() : nullptr);
  LinesGame* line = stroke ? stroke->GetComponent<LinesGame>() : nullptr;
  if (!line) {
    if (stroke) Engine::Instance().DestroyImmediate(stroke);
    return nullptr;
  }
  line->Prepare(points_, color_);
  return line;
}

}  // namespace ink
