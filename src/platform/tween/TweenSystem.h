#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Vec2.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenStep.h"

namespace ink {

class SceneObject;

// Plays tweens and sequences of tweens on scene objects' Transforms, at the engine's tween point of the frame
// (OnLateFrame, after the routines), by the frame's game time.
//
// - A tween first moves on the frame after the one it was started in (it started "now", and no time has passed
//   for it until the next frame), and lands exactly on its end value on the first frame at or after its end.
// - A sequence plays its steps one after another; time left over from one step runs into the next.
// - A completion callback runs once, after the end value is written; a sequence has one, after its last step.
//   Callbacks may start and kill tweens.
// - A tween whose target has been destroyed stops silently (its sequence with it), without its callback.
// - Killing stops without the callback and leaves the value where it is.
//
// Records are pooled: once the pool is large enough for the tweens alive at one time, playing allocates nothing
// (the callback's own capture aside) and a frame never allocates.
class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(size_t capacity = 64);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The first one made; null when there is none.
  static TweenSystem* Current() { return current_; }

  TweenHandle Play(const TweenStep& step, std::function<void()> onComplete = {});
  // Null handle (and nothing plays) for an empty list.
  TweenHandle PlaySequence(std::span<const TweenStep> steps, std::function<void()> onComplete = {});

  void Kill(TweenHandle handle);
  // Every tween on `target`, and the rest of any sequence one of them belongs to. Returns how many tweens or
  // sequences were stopped.
  int KillTweensOf(const SceneObject& target);
  bool IsPlaying(TweenHandle handle) const;
  bool IsTweening(const SceneObject& target) const;
  // Pool records in use: one per tween, one per step of a sequence not yet finished.
  size_t RecordsInUse() const { return live_; }
  size_t Capacity() const { return records_.size(); }

  void OnLateFrame(float dt) override;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Record {
    uint64_t serial = 0;  // 0: free
    TweenStep step;
    Vec2 from{};
    double elapsed = 0.0;  // since the step became current, its delay included
    int64_t lastFrame = 0; // the frame it was started or last moved in
    uint32_t next = kNone; // the following step of its sequence
    bool waiting = false;  // a later step of a sequence, not current yet
    bool begun = false;    // `from` has been read
    std::function<void()> onComplete;  // on the last step only
  };

  uint32_t Allocate();
  void Free(uint32_t index);
  void KillSerial(uint64_t serial);
  void Advance(uint32_t index, double dt, int64_t frame);
  static void Begin(Record& r, SceneObject& target);
  // `progress` may leave 0..1 (Back, Elastic); `end` writes the end value exactly.
  static void Apply(const Record& r, SceneObject& target, float progress, bool end);

  static TweenSystem* current_;
  std::vector<Record> records_;
  std::vector<uint32_t> free_;
  uint64_t nextSerial_ = 1;
  size_t live_ = 0;  // records in use
};

}  // namespace ink
