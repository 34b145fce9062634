/*
 * Moves pooled tween records forward once a frame and writes the results to their targets'
 * Transforms. A sequence takes one record per step, linked by index and sharing one serial, with
 * only the current step not waiting. OnLateFrame hands each current record to Advance, which sits
 * out the delay, reads the start value through Begin, writes through Apply and passes on to the
 * next step. Serial 0 marks a free record, whose index then lies in free_.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace ink {

namespace {

// Float frame steps add up to a hair under or over a round duration; within this, the tween has ended.
constexpr double kEndEpsilon = 1e-6;

int64_t CurrentFrame() { return Engine::Exists() ? Engine::Instance().Time().frameCount : 0; }

}  // namespace

TweenSystem* TweenSystem::current_ = nullptr;

TweenSystem::TweenSystem(size_t capacity) {
  // Growth doubles the size, so a pool of zero could never grow.
  if (capacity == 0) capacity = 1;
  records_.resize(capacity);
  free_.reserve(capacity);
  // Handed out from the front, which keeps the live records together at the start of the pool.
  for (size_t i = capacity; i-- > 0;) free_.push_back(static_cast<uint32_t>(i));
  if (!current_) current_ = this;
}

TweenSystem::~TweenSystem() {
  if (current_ == this) current_ = nullptr;
}

uint32_t TweenSystem::Allocate() {
  if (free_.empty()) {
    // More tweens alive at once than ever before: the pool doubles, once, and then serves them without allocating.
    const size_t old = records_.size();
    // This may move the records, so a Record reference must not be used across a call to Allocate;
    // indices stay valid.
    records_.resize(old * 2);
    // Room for every index, so that Free never allocates.
    free_.reserve(records_.size());
    for (size_t i = records_.size(); i-- > old;) free_.push_back(static_cast<uint32_t>(i));
  }
  const uint32_t index = free_.back();
  free_.pop_back();
  ++live_;
  return index;
}

void TweenSystem::Free(uint32_t index) {
  Record& r = records_[index];
  r.serial = 0;
  r.step.target.Reset();
  r.onComplete = nullptr;
  r.next = kNone;
  free_.push_back(index);
  --live_;
}

TweenHandle TweenSystem::Play(const TweenStep& step, std::function<void()> onComplete) {
  return PlaySequence(std::span<const TweenStep>(&step, 1), std::move(onComplete));
}

// Nothing already playing on the same targets is stopped; earlier tweens keep writing beside the
// new one.
TweenHandle TweenSystem::PlaySequence(std::span<const TweenStep> steps, std::function<void()> onComplete) {
  if (steps.empty()) return {};
  const uint64_t serial = nextSerial_++;
  const int64_t frame = CurrentFrame();
  uint32_t previous = kNone;
  for (size_t i = 0; i < steps.size(); ++i) {
    const uint32_t index = Allocate();
    Record& r = records_[index];
    r.serial = serial;
    r.step = steps[i];
    r.from = {};
    r.elapsed = 0.0;
    r.lastFrame = frame;
    r.next = kNone;
    r.waiting = i > 0;
    r.begun = false;
    if (previous != kNone) records_[previous].next = index;
    previous = index;
  }
  // Only the last record holds the callback, so killing the sequence at any step drops it
  // uncalled.
  records_[previous].onComplete = std::move(onComplete);
  return {serial};
}

void TweenSystem::KillSerial(uint64_t serial) {
  // Free records carry serial 0 too; without this they would be freed again and their indices
  // handed out twice.
  if (serial == 0) return;
  for (uint32_t i = 0; i < records_.size(); ++i)
    if (records_[i].serial == serial) Free(i);
}

void TweenSystem::Kill(TweenHandle handle) { KillSerial(handle.serial); }

int TweenSystem::KillTweensOf(const SceneObject& target) {
  const ObjectId id = target.Id();
  int killed = 0;
  for (uint32_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    // Waiting steps match as well. Killing zeroes the serial of the whole sequence, so one with
    // three steps on this target counts once.
    if (r.serial != 0 && r.step.target.Id() == id) {
      KillSerial(r.serial);
      ++killed;
    }
  }
  return killed;
}

bool TweenSystem::IsPlaying(TweenHandle handle) const {
  if (handle.IsNull()) return false;
  for (const Record& r : records_)
    if (r.serial == handle.serial) return true;
  return false;
}

// A step still in its delay counts, but a later step of a sequence does not until its turn comes.
bool TweenSystem::IsTweening(const SceneObject& target) const {
  const ObjectId id = target.Id();
  for (const Record& r : records_)
    if (r.serial != 0 && !r.waiting && r.step.target.Id() == id) return true;
  return false;
}

void TweenSystem::OnLateFrame(float dt) {
  if (live_ == 0) return;
  const int64_t frame = CurrentFrame();
  // By index: callbacks may start tweens (and so grow the pool) while this runs. Records started or already moved
  // in this frame carry this frame's number and are passed over.
  for (uint32_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (r.serial == 0 || r.waiting || r.lastFrame == frame) continue;
    Advance(i, dt, frame);
  }
}

// Loops so that one long frame can finish several steps: with 0.09 s of a 0.1 s step played, a
// frame of 0.03 s ends it and gives the next step 0.02 s.
void TweenSystem::Advance(uint32_t index, double dt, int64_t frame) {
  for (;;) {
    Record& r = records_[index];
    r.lastFrame = frame;
    SceneObject* target = r.step.target.Get();
    if (!target) {
      KillSerial(r.serial);
      return;
    }
    r.elapsed += dt;
    if (r.elapsed + kEndEpsilon < r.step.delay) return;
    // Read only now, so a step starts from wherever the steps before it, or other code, left the
    // value.
    if (!r.begun) Begin(r, *target);
    const double t = r.elapsed - r.step.delay;
    const double duration = r.step.duration;
    // A step of zero duration never gets past this test and goes straight to its end value, so the
    // division below always has a positive duration.
    if (t + kEndEpsilon < duration) {
      Apply(r, *target, EvaluateEase(r.step.ease, static_cast<float>(t / duration)), false);
      return;
    }
    Apply(r, *target, 1.0f, true);
    const double leftover = std::max(0.0, t - duration);
    // The link and the callback are taken out first because Free clears both. The record is
    // released before the callback runs, so the callback finds its own handle no longer playing
    // and may reuse the record or grow the pool; r must not be touched after that.
    const uint32_t next = r.next;
    std::function<void()> done = std::move(r.onComplete);
    Free(index);
    if (next == kNone) {
      if (done) done();
      return;
    }
    Record& following = records_[next];
    following.waiting = false;
    following.elapsed = 0.0;
    index = next;
    dt = leftover;
  }
}

void TweenSystem::Begin(Record& r, SceneObject& target) {
  r.begun = true;
  const Transform& t = target.transform();
  switch (r.step.property) {
    case TweenStep::Property::LocalPosition: r.from = t.LocalPosition(); break;
    case TweenStep::Property::LocalScale: r.from = t.LocalScale(); break;
    case TweenStep::Property::LocalRotation: r.from = {t.LocalRotation(), 0.0f}; break;
    case TweenStep::Property::WorldRotation: r.from = {t.Rotation(), 0.0f}; break;
  }
}

void TweenSystem::Apply(const Record& r, SceneObject& target, float progress, bool end) {
  Transform& t = target.transform();
  const TweenStep& s = r.step;
  switch (s.property) {
    case TweenStep::Property::LocalPosition: t.SetLocalPosition(end ? s.to : Vec2::Lerp(r.from, s.to, progress)); break;
    case TweenStep::Property::LocalScale: t.SetLocalScale(end ? s.to : Vec2::Lerp(r.from, s.to, progress)); break;
    case TweenStep::Property::LocalRotation:
    case TweenStep::Property::WorldRotation: {
      float delta = s.to.x - r.from.x;
      // Brings the turn into -180..180: from 350 to 10 the difference of -340 becomes 20, so the
      // angle runs up to 370 instead of back through 180.
      if (s.shortestWay) delta = std::remainder(delta, 360.0f);
      // The shortest way may pass through 360: the end is written as asked, the same angle either way.
      const float angle = end ? s.to.x : r.from.x + delta * progress;
      if (s.property == TweenStep::Property::LocalRotation) t.SetLocalRotation(angle);
      else t.SetRotation(angle);
      break;
    }
  }
}

}  // namespace ink
