#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec2.h"
#include "platform/render/AnimationClip.h"

namespace ink {

class Component;
class SceneObject;
class Tintable;

// Named states, each an AnimationClip played on this object's tree, and triggers that switch between them: a
// trigger moves to the state of the same name from whichever state is playing, at the animator's next update.
// The first state added is where the animator starts whenever it is enabled. Whatever the new state does not
// animate goes back to the value it had before the animator first touched it, so looks do not leak into each
// other (a shake's rotation does not survive into a hop).
//
//   auto* anim = dog->AddComponent<Animator>();
//   anim->AddState("Idle", AnimationClip::Loop(1.2f).Position("Body", {...}));
//   anim->AddState("Hit", AnimationClip::Once(0.3f).Scale("Body", {...}));
//   anim->SetTrigger("Hit");
//
// Clips are shared, not copied, by the clones of a template.
class Animator : public Behaviour {
 public:
  float speed = 1.0f;

  Animator() = default;
  Animator(const Animator& other);

  Animator& AddState(std::string name, AnimationClip clip);
  bool HasState(std::string_view name) const { return Find(name) >= 0; }

  // Moves to the state named `name` at the next update; a name without a state logs a warning.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // Enters the state now.
  void Play(std::string_view state);

  // "" until a state has been entered.
  const std::string& CurrentStateName() const;
  float StateTime() const { return time_; }
  // A clip that does not loop has played to its end.
  bool IsStateFinished() const;

  // Binds the tracks to their objects now instead of at the first update, taking the values found now as the
  // ones to go back to. A pool does this while it makes a clone ready, so that the clone's first appearance in
  // play allocates nothing. The binding lasts until a state is added.
  void Prepare();

  void OnEnable() override;
  void OnUpdate() override;
  // Advances the playing state by `dt` seconds (the every-frame hook does this with the frame's game time).
  void Advance(float dt);

 private:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
  };
  // What a track writes, with the value it found there first.
  enum class Slot { Position, Scale, Rotation, Color, Active };
  struct Binding {
    std::string_view path;  // the track's own path, in a clip the states keep alive
    Slot slot = Slot::Position;
    Ref<SceneObject> target;
    Vec2 vector{};
    float number = 0.0f;
    bool flag = true;
    // Colour slot: every Tintable component of the subtree, its handle (to know it still lives) and first colour.
    struct Tinted {
      Ref<Component> component;
      Tintable* tintable;
      Color original;
    };
    std::vector<Tinted> tinted;
  };
  int Find(std::string_view name) const;
  void Bind();
  // Room for every binding the states can ask for, so that a bind allocates nothing but a colour slot's list.
  void ReserveBindings();
  void Unbind();  // puts the original values back
  void Enter(int state);
  void Apply(float t);
  void Restore(Binding& b);
  SceneObject* Resolve(std::string_view path);
  // The binding of each track of the state, in the clip's order.
  std::span<const int> TrackBindings(int state) const;
  static Slot SlotOf(AnimationClip::Property p);

  std::vector<State> states_;
  // Runtime, not carried into clones.
  std::vector<Binding> bindings_;
  std::vector<int> trackBindings_;     // per track of every state in turn: index into bindings_
  std::vector<size_t> stateTracks_;    // state s owns trackBindings_[stateTracks_[s], stateTracks_[s + 1])
  bool bound_ = false;
  int current_ = -1;
  int pending_ = -1;
  float time_ = 0.0f;
};

}  // namespace ink
