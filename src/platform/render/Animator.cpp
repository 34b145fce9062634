/*
 * Plays the clips of named states on an object tree and puts values back when a state does not
 * animate them. Bind turns each track into an index to a shared binding that holds the target and
 * its original value. Advance then either enters a state, which restores unused bindings and shows
 * time zero, or moves the clock and applies the clip. Triggers only leave a pending index for the
 * next Advance, while Play enters at once.
 */
#include "platform/render/Animator.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Tintable.h"

namespace ink {

namespace {
// Gives CurrentStateName something lasting to refer to while no state is playing.
const std::string kNoState;

// Walks the whole subtree, parent before children, and records each colour as it is now.
// Components that are not alive or offer no colour are left out.
template <class Out>
void CollectTinted(SceneObject& object, Out& out) {
  for (const auto& component : object.Components()) {
    if (!component->IsAlive()) continue;
    auto* tintable = dynamic_cast<Tintable*>(component.get());
    if (Color* c = tintable ? tintable->TintColor() : nullptr) out.push_back({Ref<Component>(component.get()), tintable, *c});
  }
  for (Transform* child : object.transform().Children()) CollectTinted(child->Owner(), out);
}
}  // namespace

// The copy shares the clips but starts unbound, so it looks up targets and original values in its
// own tree.
Animator::Animator(const Animator& other) : Behaviour(other), speed(other.speed), states_(other.states_) {
  ReserveBindings();
}

Animator& Animator::AddState(std::string name, AnimationClip clip) {
  // Bindings are made again (from the original values) the next time the animator runs. Undone first: they
  // point into the clips.
  Unbind();
  if (const int existing = Find(name); existing >= 0) {
    Log::Warning("Animator: '" + Owner().Name() + "' already has a state '" + name + "'; the new one replaces it");
    // The state keeps its index, so replacing the first one leaves it the starting state.
    states_[static_cast<size_t>(existing)].clip = std::make_shared<const AnimationClip>(std::move(clip));
  } else {
    states_.push_back({std::move(name), std::make_shared<const AnimationClip>(std::move(clip))});
  }
  ReserveBindings();
  return *this;
}

// The track total is an upper bound, since tracks with the same path and slot share a binding. The
// extra entry in stateTracks_ is the end of the last state.
void Animator::ReserveBindings() {
  size_t tracks = 0;
  for (const State& state : states_) tracks += state.clip->Tracks().size();
  bindings_.reserve(tracks);
  trackBindings_.reserve(tracks);
  stateTracks_.reserve(states_.size() + 1);
}

int Animator::Find(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::SetTrigger(std::string_view name) {
  const int state = Find(name);
  if (state < 0) {
    Log::Warning("Animator: '" + Owner().Name() + "' has no state for the trigger '" + std::string(name) + "'");
    return;
  }
  // One trigger waits at a time: a later one replaces an earlier one that has not been taken up.
  pending_ = state;
}

void Animator::ResetTrigger(std::string_view name) {
  const int state = Find(name);
  // Withdraws the waiting trigger only if it is this one.
  if (state >= 0 && pending_ == state) pending_ = -1;
}

void Animator::Play(std::string_view state) {
  const int index = Find(state);
  if (index < 0) {
    Log::Warning("Animator: '" + Owner().Name() + "' has no state '" + std::string(state) + "'");
    return;
  }
  // Enter reads the track bindings, so they must exist first. A waiting trigger is dropped, or the
  // next update would leave the state just asked for.
  if (!bound_) Bind();
  pending_ = -1;
  Enter(index);
}

const std::string& Animator::CurrentStateName() const {
  return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : kNoState;
}

bool Animator::IsStateFinished() const {
  if (current_ < 0) return false;
  const AnimationClip& clip = *states_[static_cast<size_t>(current_)].clip;
  // time_ is not held at the clip's end, so it can reach or pass the duration. A clip of zero
  // length is finished as soon as it is entered.
  return !clip.Looping() && time_ >= clip.Duration();
}

void Animator::Prepare() {
  if (!bound_ && !states_.empty()) Bind();
}

// The bindings stay as they are, so the values to go back to are still the ones read when binding.
void Animator::OnEnable() {
  // Enabled again, it starts over from the first state unless a trigger is waiting.
  current_ = -1;
  time_ = 0.0f;
}

void Animator::OnUpdate() { Advance(Time::DeltaTime()); }

// An update that enters a state shows it at time zero and does not use dt; the clock moves from
// the next update on.
void Animator::Advance(float dt) {
  if (states_.empty()) return;
  if (!bound_) Bind();
  if (pending_ >= 0) {
    const int next = pending_;
    pending_ = -1;
    Enter(next);
    return;
  }
  if (current_ < 0) {
    Enter(0);
    return;
  }
  time_ += dt * speed;
  const AnimationClip& clip = *states_[static_cast<size_t>(current_)].clip;
  const float d = clip.Duration();
  // Only the sampling time is wrapped or held. At 3.0 s a 1.2 s loop samples 0.6, and at 0.5 s a
  // 0.3 s clip played once samples 0.3.
  float t = time_;
  if (d <= 0.0f) t = 0.0f;
  else if (clip.Looping()) t = std::fmod(time_, d);
  else if (t > d) t = d;
  Apply(t);
}

Animator::Slot Animator::SlotOf(AnimationClip::Property p) {
  switch (p) {
    case AnimationClip::Property::Position: return Slot::Position;
    case AnimationClip::Property::Scale: return Slot::Scale;
    case AnimationClip::Property::Rotation: return Slot::Rotation;
    case AnimationClip::Property::Tint:
    // Tint and alpha write the same colour, so they share one slot and one record of the original.
    case AnimationClip::Property::Alpha: return Slot::Color;
    case AnimationClip::Property::Active: return Slot::Active;
  }
  return Slot::Position;
}

// Follows the path one name at a time and stops with nullptr when a name is not found. "Body/Tail"
// looks for "Body", then for "Tail" below it. An empty path gives this object, and empty parts
// between slashes are skipped.
SceneObject* Animator::Resolve(std::string_view path) {
  Transform* t = &transform();
  size_t start = 0;
  while (t && start < path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > start) t = t->Find(path.substr(start, end - start));
    start = end + 1;
  }
  return t ? &t->Owner() : nullptr;
}

// Lays the tracks of all states end to end. With two tracks in the first state and one in the
// second, stateTracks_ becomes 0, 2, 3.
void Animator::Bind() {
  bound_ = true;
  bindings_.clear();
  trackBindings_.clear();
  stateTracks_.clear();
  for (size_t s = 0; s < states_.size(); ++s) {
    stateTracks_.push_back(trackBindings_.size());
    for (const AnimationClip::Track& track : states_[s].clip->Tracks()) {
      const Slot slot = SlotOf(track.property);
      // A path and slot met before reuse their binding, so the original value is read once and
      // serves all states.
      int index = -1;
      for (size_t b = 0; b < bindings_.size(); ++b)
        if (bindings_[b].slot == slot && bindings_[b].path == track.path) index = static_cast<int>(b);
      if (index < 0) {
        Binding b;
        b.path = track.path;
        b.slot = slot;
        SceneObject* target = Resolve(track.path);
        if (!target) {
          Log::Warning("Animator: '" + Owner().Name() + "' has no object at '" + track.path + "' (state '" +
                       states_[s].name + "')");
        } else {
          b.target = target;
          Transform& tr = target->transform();
          switch (slot) {
            case Slot::Position: b.vector = tr.LocalPosition(); break;
            case Slot::Scale: b.vector = tr.LocalScale(); break;
            case Slot::Rotation: b.number = tr.LocalRotation(); break;
            case Slot::Active: b.flag = target->ActiveSelf(); break;
            case Slot::Color: CollectTinted(*target, b.tinted); break;
          }
        }
        // A binding without a target is stored too. It keeps the indices in step with the clip's
        // tracks, and the warning is not repeated for the same path and slot.
        bindings_.push_back(std::move(b));
        index = static_cast<int>(bindings_.size()) - 1;
      }
      trackBindings_.push_back(index);
    }
  }
  stateTracks_.push_back(trackBindings_.size());
}

std::span<const int> Animator::TrackBindings(int state) const {
  const size_t s = static_cast<size_t>(state);
  return std::span<const int>(trackBindings_).subspan(stateTracks_[s], stateTracks_[s + 1] - stateTracks_[s]);
}

// Values go back before the bindings that hold them are cleared. With current_ at -1, the next
// Advance enters the waiting trigger's state or the first one.
void Animator::Unbind() {
  if (!bound_) return;
  for (Binding& b : bindings_) Restore(b);
  bindings_.clear();
  trackBindings_.clear();
  stateTracks_.clear();
  bound_ = false;
  current_ = -1;
}

// Does nothing for a target that is gone.
void Animator::Restore(Binding& b) {
  SceneObject* target = b.target.Get();
  if (!target) return;
  switch (b.slot) {
    case Slot::Position: target->transform().SetLocalPosition(b.vector); break;
    case Slot::Scale: target->transform().SetLocalScale(b.vector); break;
    case Slot::Rotation: target->transform().SetLocalRotation(b.number); break;
    case Slot::Active:
      // SetActive is called only for a real change; Apply keeps to the same rule.
      if (target->ActiveSelf() != b.flag) target->SetActive(b.flag);
      break;
    case Slot::Color:
      for (Binding::Tinted& t : b.tinted)
        if (t.component)
          if (Color* c = t.tintable->TintColor()) *c = t.original;
      break;
  }
}

// Bindings that the new state has no track for are restored. The others are left for Apply, which
// writes their first values in this same call.
void Animator::Enter(int state) {
  current_ = state;
  time_ = 0.0f;
  const std::span<const int> used = TrackBindings(state);
  for (size_t b = 0; b < bindings_.size(); ++b) {
    bool animated = false;
    for (int u : used) animated = animated || u == static_cast<int>(b);
    if (!animated) Restore(bindings_[b]);
  }
  Apply(0.0f);
}

// Needs a current state and its bindings. used[i] belongs to tracks[i], as Bind stored them in the
// clip's order.
void Animator::Apply(float t) {
  const AnimationClip& clip = *states_[static_cast<size_t>(current_)].clip;
  const std::span<const int> used = TrackBindings(current_);
  const auto& tracks = clip.Tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    const AnimationClip::Track& track = tracks[i];
    Binding& b = bindings_[static_cast<size_t>(used[i])];
    SceneObject* target = b.target.Get();
    if (!target) continue;
    Transform& tr = target->transform();
    switch (track.property) {
      case AnimationClip::Property::Position: tr.SetLocalPosition(SampleKeys(track.vectors, t, b.vector)); break;
      case AnimationClip::Property::Scale: tr.SetLocalScale(SampleKeys(track.vectors, t, b.vector)); break;
      case AnimationClip::Property::Rotation: tr.SetLocalRotation(SampleKeys(track.numbers, t, b.number)); break;
      case AnimationClip::Property::Active: {
        const bool active = SampleKeys(track.flags, t, b.flag);
        if (target->ActiveSelf() != active) target->SetActive(active);
        break;
      }
      case AnimationClip::Property::Tint:
      case AnimationClip::Property::Alpha:
        for (Binding::Tinted& tinted : b.tinted) {
          // The handle says whether the component still lives; only then is its interface pointer good.
          Color* c = tinted.component ? tinted.tintable->TintColor() : nullptr;
          if (!c) continue;
          // A tint replaces the whole colour, alpha included. An alpha track therefore takes
          // effect over a tint on the same object only if it was added to the clip later.
          if (track.property == AnimationClip::Property::Tint) *c = SampleKeys(track.colors, t, tinted.original);
          else c->a = SampleKeys(track.numbers, t, tinted.original.a);
        }
        break;
    }
  }
}

}  // namespace ink
