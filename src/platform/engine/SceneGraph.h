#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace ink {

class RoutineScheduler;

// Owns every scene object, dispatches the lifecycle hooks and keeps the first-frame and every-frame lists.
// Destroyed objects leave the tree and their Refs read empty at once; their memory is freed at the end of the
// frame, so that code still running inside one of their hooks never touches freed memory.
class SceneGraph {
 public:
  static constexpr int kPersistentScene = -1;

  explicit SceneGraph(RoutineScheduler& routines);
  ~SceneGraph();
  SceneGraph(const SceneGraph&) = delete;
  SceneGraph& operator=(const SceneGraph&) = delete;

  SceneObject* Create(std::string name, Transform* parent);
  SceneObject* CreateTemplate(std::string name, Transform* parent);
  SceneObject* Clone(const SceneObject& original, Transform* parent);

  void Destroy(SceneObject* object);           // at the end of the frame
  void DestroyImmediate(SceneObject* object);  // now
  void MarkPersistent(SceneObject* object);    // its root survives scene loads

  // While a scene or a clone is being built, OnCreate/OnEnable wait until the whole tree exists.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  void SetActiveScene(int handle) { activeScene_ = handle; }
  int ActiveScene() const { return activeScene_; }
  // Destroys every root of the given scene (everything that does not survive scene loads).
  void DestroyScene(int handle);
  void DestroyAll();

  // Frame phases.
  void RunFirstFrameHooks();
  void RunUpdateHooks();
  void FinishFrame();  // end-of-frame destroys, then frees what was destroyed
  void BroadcastAppPause(bool paused);

  RoutineScheduler& Routines() { return routines_; }
  const std::vector<SceneObject*>& Roots() const { return roots_; }
  size_t LiveObjectCount() const { return objects_.size(); }

  // Called by SceneObject and Transform.
  void OnBehaviourAdded(Behaviour* behaviour, int order);
  void OnActiveChanged(SceneObject* object);
  void OnEnabledChanged(Behaviour* behaviour);
  void Reparent(SceneObject* object, bool wasRoot, int oldScene);

 private:
  // Class order first (lower runs first), then creation order.
  static bool RunsBefore(const Behaviour* a, const Behaviour* b);
  SceneObject* Store(std::unique_ptr<SceneObject> object, Transform* parent);
  void RefreshActive(SceneObject* object, bool parentActive);
  void Activate(Behaviour* behaviour);
  void Deactivate(Behaviour* behaviour);
  void QueueStart(Behaviour* behaviour);
  void InsertIntoUpdateList(Behaviour* behaviour);
  void RemoveFromLists(Behaviour* behaviour);
  void CollectSubtree(SceneObject* object, std::vector<SceneObject*>& out);
  void RemoveRoot(SceneObject* object);
  void CompactUpdateList();

  RoutineScheduler& routines_;
  std::vector<std::unique_ptr<SceneObject>> objects_;   // owning; order does not matter
  std::vector<SceneObject*> roots_;
  std::vector<Behaviour*> updateList_;                  // by class order then creation; null marks a removal
  std::vector<Behaviour*> startQueue_;
  std::vector<Behaviour*> starting_;
  std::vector<Behaviour*> deferred_;                    // waiting for EndBuild
  std::vector<Ref<SceneObject>> pendingDestroy_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<SceneObject*> scratch_;
  int buildDepth_ = 0;
  int activeScene_ = 0;
  uint64_t nextSequence_ = 1;
  bool updateListDirty_ = false;
};

}  // namespace ink
