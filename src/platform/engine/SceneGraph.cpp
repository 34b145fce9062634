/*
 * Keeps the tree of scene objects and drives their behaviours from creation to destruction.
 * Activating a behaviour creates and enables it, then queues it; RunFirstFrameHooks starts the
 * queued ones and puts those with an update hook into the sorted list that RunUpdateHooks walks.
 * Hooks may call back into the graph, so loops go by index, liveness is tested again after a hook,
 * and the start and update lists get a null where a behaviour is removed. Destroyed objects move
 * to a graveyard that FinishFrame empties.
 */
#include "platform/engine/SceneGraph.h"

#include <algorithm>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"

namespace ink {

// Sequence numbers are not reused, so behaviours added to the graph never tie. Order -5 with
// sequence 9 comes before order 0 with sequence 2; within order 0, sequence 2 comes before 9.
bool SceneGraph::RunsBefore(const Behaviour* a, const Behaviour* b) {
  return a->order_ != b->order_ ? a->order_ < b->order_ : a->sequence_ < b->sequence_;
}

SceneGraph::SceneGraph(RoutineScheduler& routines) : routines_(routines) {
  objects_.reserve(256);
  roots_.reserve(64);
  updateList_.reserve(256);
  startQueue_.reserve(64);
  starting_.reserve(64);
  deferred_.reserve(64);
  pendingDestroy_.reserve(32);
  graveyard_.reserve(32);
  scratch_.reserve(64);
}

// Runs hooks and still calls the scheduler, which must therefore outlive the graph.
SceneGraph::~SceneGraph() { DestroyAll(); }

// Leaves the active flags to the caller. The index noted before the push is the object's slot, so
// DestroyImmediate can take it out without a search.
SceneObject* SceneGraph::Store(std::unique_ptr<SceneObject> object, Transform* parent) {
  SceneObject* raw = object.get();
  raw->graph_ = this;
  raw->storageIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) {
    // Linked by hand: the graph is not told, since nothing about the new object needs refreshing yet.
    raw->transform_.parent_ = parent;
    parent->children_.push_back(&raw->transform_);
  } else {
    raw->sceneHandle_ = activeScene_;
    roots_.push_back(raw);
  }
  return raw;
}

// The active flag is set directly, since an object without components has no hooks to run.
SceneObject* SceneGraph::Create(std::string name, Transform* parent) {
  if (parent && parent->Owner().IsTemplate()) return CreateTemplate(std::move(name), parent);
  SceneObject* object = Store(std::make_unique<SceneObject>(std::move(name)), parent);
  object->activeInHierarchy_ = parent ? parent->Owner().ActiveInHierarchy() : true;
  return object;
}

// A root template joins the root list with the active scene's handle, so DestroyScene takes it
// along unless it is marked persistent.
SceneObject* SceneGraph::CreateTemplate(std::string name, Transform* parent) {
  if (parent && !parent->Owner().IsTemplate()) {
    Log::Error("SceneGraph: template '" + name + "' cannot live under a scene object; made a root template");
    parent = nullptr;
  }
  SceneObject* object = Store(std::make_unique<SceneObject>(std::move(name)), parent);
  object->isTemplate_ = true;
  object->activeInHierarchy_ = false;
  return object;
}

// Builds the whole copy, then lets its components visit their references with the finished map,
// and leaves the hooks to EndBuild. Inside an outer build the hooks wait for that one, so the copy
// is returned before they run.
SceneObject* SceneGraph::Clone(const SceneObject& original, Transform* parent) {
  if (!original.IsAlive()) return nullptr;
  if (parent && parent->Owner().IsTemplate()) {
    Log::Error("SceneGraph: cannot clone '" + original.Name() + "' under a template");
    return nullptr;
  }
  BeginBuild();
  CloneMap map;
  std::vector<SceneObject*> created;
  SceneObject* copy = nullptr;
  // Depth first with an explicit stack of (original, new parent).
  std::vector<std::pair<const SceneObject*, Transform*>> stack{{&original, parent}};
  while (!stack.empty()) {
    auto [from, under] = stack.back();
    stack.pop_back();
    SceneObject* to = Create(from->Name(), under);
    if (!copy) copy = to;
    created.push_back(to);
    map.Add(*from, *to);
    to->tag_ = from->tag_;
    to->layer_ = from->layer_;
    to->activeSelf_ = from->activeSelf_;
    // Create took activeSelf_ as true, so the flag is worked out again: an inactive original under
    // an active parent goes from true to false. This must precede Attach, which activates
    // behaviours by it.
    to->activeInHierarchy_ = to->activeSelf_ && (under ? under->Owner().ActiveInHierarchy() : true);
    to->transform_.localPosition_ = from->transform_.localPosition_;
    to->transform_.localRotation_ = from->transform_.localRotation_;
    to->transform_.localScale_ = from->transform_.localScale_;
    for (const auto& component : from->components_) {
      if (!component->IsAlive()) continue;
      if (!component->cloner_) {
        Log::Error("SceneGraph: a component of '" + from->Name() + "' cannot be copied and was left out of the clone");
        continue;
      }
      std::unique_ptr<Component> c = component->cloner_(*component);
      c->cloner_ = component->cloner_;
      map.Add(*component, *c);
      const Behaviour* b = component->AsBehaviour();
      // The type's own order constant is out of reach here, so the order comes from the original;
      // Attach stores it for templates too.
      to->Attach(std::move(c), b ? b->order_ : 0);
    }
    // Children are pushed in reverse so that they are created in their original order.
    const auto& children = from->transform_.children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({&(*it)->Owner(), &to->transform_});
  }
  // Waits until the whole tree is mapped, because a component may refer to an object created after
  // its own.
  for (SceneObject* object : created)
    for (auto& component : object->components_) component->VisitRefs(map);
  EndBuild();
  // A hook run by EndBuild may have destroyed the copy.
  return copy && copy->IsAlive() ? copy : nullptr;
}

// Only the outermost call runs the waiting hooks: at depth 2 it just drops to 1. An unmatched call
// is set back to 0, not left at -1.
void SceneGraph::EndBuild() {
  if (--buildDepth_ > 0) return;
  buildDepth_ = 0;
  // Hooks may build more; those land at the back of the list and run in this same loop.
  for (size_t i = 0; i < deferred_.size(); ++i) {
    Behaviour* b = deferred_[i];
    if (b->IsAlive() && b->Owner().ActiveInHierarchy()) Activate(b);
  }
  deferred_.clear();
}

void SceneGraph::OnBehaviourAdded(Behaviour* behaviour, int order) {
  behaviour->order_ = order;
  behaviour->sequence_ = nextSequence_++;
  if (behaviour->Owner().ActiveInHierarchy()) Activate(behaviour);
}

// OnCreate runs once, even for a disabled behaviour; OnEnable and the start queue need it enabled.
// Each flag is set before its hook, so a hook that re-enters does not fire the same one again.
void SceneGraph::Activate(Behaviour* b) {
  if (buildDepth_ > 0) {
    deferred_.push_back(b);
    return;
  }
  if (!b->created_) {
    b->created_ = true;
    b->OnCreate();
    if (!b->IsAlive() || !b->Owner().ActiveInHierarchy()) return;
  }
  if (b->enabled_ && !b->enabledState_) {
    b->enabledState_ = true;
    b->OnEnable();
    if (!b->IsAlive()) return;
    if (!b->started_) QueueStart(b);
  }
}

// Routines stop even if the behaviour was already disabled, and before OnDisable runs.
void SceneGraph::Deactivate(Behaviour* b) {
  routines_.StopAll(b);
  if (b->enabledState_) {
    b->enabledState_ = false;
    b->OnDisable();
  }
}

// The flag also stays set while the behaviour waits in starting_, so switching it off and on there
// does not queue it twice.
void SceneGraph::QueueStart(Behaviour* b) {
  if (b->startQueued_ || b->started_) return;
  b->startQueued_ = true;
  startQueue_.push_back(b);
}

void SceneGraph::OnActiveChanged(SceneObject* object) {
  Transform* parent = object->transform_.Parent();
  RefreshActive(object, parent ? parent->Owner().ActiveInHierarchy() : true);
}

// Hooks run only where the effective flag changes. With activeSelf_ true, a parent going inactive
// turns the object off; with activeSelf_ false, it was off already and gets no hook.
void SceneGraph::RefreshActive(SceneObject* object, bool parentActive) {
  if (!object->IsAlive()) return;
  const bool active = parentActive && object->activeSelf_;
  if (active != object->activeInHierarchy_) {
    object->activeInHierarchy_ = active;
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < object->components_.size(); ++i) {
      Behaviour* b = object->components_[i]->AsBehaviour();
      if (!b || !b->IsAlive()) continue;
      if (active) {
        if (b->Owner().ActiveInHierarchy()) Activate(b);
      } else {
        Deactivate(b);
      }
      if (!object->IsAlive()) return;
    }
  }
  auto& children = object->transform_.children_;
  // Passes the flag as it stands now, since a hook above may have changed it again.
  for (size_t i = 0; i < children.size(); ++i) RefreshActive(&children[i]->Owner(), object->activeInHierarchy_);
}

// Disabling only the behaviour does not stop its routines here, unlike Deactivate. Under an
// inactive object nothing runs; a later activation reads enabled_.
void SceneGraph::OnEnabledChanged(Behaviour* b) {
  if (!b->Owner().ActiveInHierarchy()) return;
  if (b->enabled_) {
    Activate(b);
  } else if (b->enabledState_) {
    b->enabledState_ = false;
    b->OnDisable();
  }
}

// An object that becomes a root takes over the scene of its old tree, so a child pulled out of a
// persistent tree stays persistent. A move between two parents leaves the root list alone.
void SceneGraph::Reparent(SceneObject* object, bool wasRoot, int oldScene) {
  const bool isRoot = object->transform_.Parent() == nullptr;
  if (wasRoot && !isRoot) RemoveRoot(object);
  if (!wasRoot && isRoot) {
    object->sceneHandle_ = oldScene;
    roots_.push_back(object);
  }
  if (!object->IsTemplate()) OnActiveChanged(object);
}

void SceneGraph::RemoveRoot(SceneObject* object) {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (it != roots_.end()) roots_.erase(it);
}

// Marks the root, so the whole tree around the object survives with it.
void SceneGraph::MarkPersistent(SceneObject* object) {
  if (!object || !object->IsAlive()) return;
  object->transform_.Root()->Owner().sceneHandle_ = kPersistentScene;
}

// The object stays alive and keeps getting hooks until FinishFrame; the flag keeps a second call
// from queueing it again.
void SceneGraph::Destroy(SceneObject* object) {
  if (!object || !object->IsAlive() || object->pendingDestroy_) return;
  object->pendingDestroy_ = true;
  pendingDestroy_.push_back(object);
}

// Lists parents before children, the order in which OnDestroy has to run.
void SceneGraph::CollectSubtree(SceneObject* object, std::vector<SceneObject*>& out) {
  out.push_back(object);
  for (Transform* child : object->transform_.children_) CollectSubtree(&child->Owner(), out);
}

void SceneGraph::DestroyImmediate(SceneObject* object) {
  if (!object || !object->IsAlive()) return;
  // 1. Leave the active hierarchy: OnDisable, routines stopped.
  if (object->activeInHierarchy_) {
    // Cleared so that a refresh from within a hook cannot turn the object on again.
    object->activeSelf_ = false;
    RefreshActive(object, false);
    if (!object->IsAlive()) return;  // a hook destroyed it already
  }
  // 2. OnDestroy, parents before children, once per behaviour that was created.
  std::vector<SceneObject*> subtree;
  CollectSubtree(object, subtree);
  for (SceneObject* o : subtree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Behaviour* b = o->components_[i]->AsBehaviour();
      if (!b || !b->IsAlive()) continue;
      routines_.StopAll(b);
      if (b->created_) {
        b->created_ = false;  // OnDestroy runs once, even if a hook re-enters
        b->OnDestroy();
      }
    }
  }
  if (!object->IsAlive()) return;
  // 3. Gone: Refs read empty, lists forget them, the tree lets go. Collected again, since hooks may have added.
  subtree.clear();
  CollectSubtree(object, subtree);
  Transform* parent = object->transform_.Parent();
  if (parent) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->transform_), siblings.end());
    object->transform_.parent_ = nullptr;
  } else {
    RemoveRoot(object);
  }
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) {
      if (Behaviour* b = c->AsBehaviour()) {
        // An OnDestroy hook may have started routines since the last stop.
        routines_.StopAll(b);
        RemoveFromLists(b);
      }
      c->MarkDestroyed();
    }
    o->MarkDestroyed();
    // Move ownership to the graveyard; swap-remove keeps the owning list dense.
    size_t index = o->storageIndex_;
    graveyard_.push_back(std::move(objects_[index]));
    // With four objects, removing slot 1 moves the one in slot 3 there and corrects its index. The
    // last slot needs no move; it is already empty, and writing an index through it would use a
    // null pointer.
    if (index != objects_.size() - 1) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->storageIndex_ = index;
    }
    objects_.pop_back();
  }
}

// Writes null instead of erasing, because a loop may be walking the list: at index 2, erasing
// entry 1 would shift entry 3 into slot 2 and the loop would skip it.
void SceneGraph::RemoveFromLists(Behaviour* b) {
  if (b->inUpdateList_) {
    auto it = std::find(updateList_.begin(), updateList_.end(), b);
    if (it != updateList_.end()) *it = nullptr;
    b->inUpdateList_ = false;
    updateListDirty_ = true;
  }
  if (b->startQueued_) {
    std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
    std::replace(starting_.begin(), starting_.end(), b, static_cast<Behaviour*>(nullptr));
    b->startQueued_ = false;
  }
  std::replace(deferred_.begin(), deferred_.end(), b, static_cast<Behaviour*>(nullptr));
}

// Held as Refs, since a hook of one root may destroy another; that Ref then reads empty and
// DestroyImmediate ignores it.
void SceneGraph::DestroyScene(int handle) {
  scratch_.clear();
  for (SceneObject* root : roots_)
    if (root->sceneHandle_ == handle) scratch_.push_back(root);
  // Collected first: destroying edits the root list.
  std::vector<Ref<SceneObject>> doomed(scratch_.begin(), scratch_.end());
  for (auto& ref : doomed) DestroyImmediate(ref.Get());
}

// Takes persistent roots and root templates too. It frees the memory at once, so it must not be
// called from inside a hook.
void SceneGraph::DestroyAll() {
  std::vector<Ref<SceneObject>> doomed(roots_.begin(), roots_.end());
  for (auto& ref : doomed) DestroyImmediate(ref.Get());
  pendingDestroy_.clear();
  graveyard_.clear();
}

void SceneGraph::RunFirstFrameHooks() {
  if (startQueue_.empty()) return;
  // Behaviours enabled from here on wait for the next frame.
  starting_.swap(startQueue_);
  // Nulls left by removals sort to the front, where the loop below skips them.
  auto before = [](const Behaviour* a, const Behaviour* b) {
    if (!a || !b) return b != nullptr && a == nullptr;
    return RunsBefore(a, b);
  };
  // During play only a few behaviours start in a frame (a unit from a pool, an effect); an insertion sort keeps
  // their order as std::stable_sort does, without the scratch buffer that one takes from the heap. A scene load
  // starts hundreds, which the library sort handles better.
  constexpr size_t kInsertionSortMax = 32;
  if (starting_.size() <= kInsertionSortMax) {
    for (size_t i = 1; i < starting_.size(); ++i) {
      Behaviour* b = starting_[i];
      size_t j = i;
      for (; j > 0 && before(b, starting_[j - 1]); --j) starting_[j] = starting_[j - 1];
      starting_[j] = b;
    }
  } else {
    std::stable_sort(starting_.begin(), starting_.end(), before);
  }
  CompactUpdateList();
  for (size_t i = 0; i < starting_.size(); ++i) {
    Behaviour* b = starting_[i];
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || !b->IsActiveAndEnabled()) continue;  // queued again when next enabled
    b->started_ = true;
    b->OnStart();
    // Goes in even if OnStart disabled it: disabled behaviours keep their place and RunUpdateHooks
    // passes over them.
    if (b->IsAlive()) InsertIntoUpdateList(b);
  }
  starting_.clear();
}

void SceneGraph::InsertIntoUpdateList(Behaviour* b) {
  // Behaviours that keep the empty OnUpdate (every collider) would only cost the loop a visit.
  if (b->inUpdateList_ || !(b->hooks_ & Behaviour::kUpdateHook)) return;
  // With orders 0, 0, 10 in the list, a newer behaviour of order 0 goes in at index 2.
  auto it = std::upper_bound(updateList_.begin(), updateList_.end(), b,
                             [](const Behaviour* x, const Behaviour* y) { return RunsBefore(x, y); });
  updateList_.insert(it, b);
  b->inUpdateList_ = true;
}

void SceneGraph::RunUpdateHooks() {
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Behaviour* b = updateList_[i];
    if (b && b->IsActiveAndEnabled()) b->OnUpdate();
  }
}

// Hooks may queue further destroys, which this same loop reaches. The graveyard is emptied only
// after the last of these hooks has returned.
void SceneGraph::FinishFrame() {
  for (size_t i = 0; i < pendingDestroy_.size(); ++i) DestroyImmediate(pendingDestroy_[i].Get());
  pendingDestroy_.clear();
  graveyard_.clear();
  CompactUpdateList();
}

void SceneGraph::CompactUpdateList() {
  if (!updateListDirty_) return;
  updateList_.erase(std::remove(updateList_.begin(), updateList_.end(), nullptr), updateList_.end());
  updateListDirty_ = false;
}

// Targets are gathered first, since a hook may create or destroy objects and so change the owning
// list. They are called in storage order, not class order.
void SceneGraph::BroadcastAppPause(bool paused) {
  std::vector<Ref<Behaviour>> targets;
  for (const auto& o : objects_) {
    if (o->isTemplate_ || !o->activeInHierarchy_) continue;
    for (const auto& c : o->components_)
      if (Behaviour* b = c->AsBehaviour(); b && b->enabled_ && b->created_) targets.push_back(b);
  }
  for (auto& ref : targets)
    if (Behaviour* b = ref.Get()) b->OnAppPause(paused);
}

}  // namespace ink

