#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vec2.h"
#include "pool/ReadyQueue.h"

namespace ink {

// A small pool of clones of one behaviour's object, owned by whoever needs it (not a registry).
// Pointers it hands out are good for the current frame only.
template <class T>
class MiniPool {
 public:
  void OnInit(T* unitTemplate, int amount, Transform* parentTransform) {
    template_ = unitTemplate;
    parent = parentTransform ? &parentTransform->Owner() : nullptr;
    for (int i = 0; i < amount; ++i) {
      T* obj = Clone();
      if (!obj) break;
      // Straight into the ready queue: a clone of an inactive template would be refused by Despawn and lost.
      Ref<T> ref = obj;
      obj->Owner().SetActive(false);
      if (ref) pools.PushBack(ref);
    }
  }

  T* Spawn(Vec2 position, float rotation) {
    T* obj = Take();
    if (!obj) return nullptr;
    Ref<T> ref = obj;
    obj->transform().SetPosition(position);
    obj->transform().SetRotation(rotation);
    obj->Owner().SetActive(true);
    return ref.Get();
  }

  T* Spawn() {
    T* obj = Take();
    if (!obj) return nullptr;
    Ref<T> ref = obj;
    obj->Owner().SetActive(true);
    return ref.Get();
  }

  void Despawn(T* obj) {
    if (!obj || !obj->IsAlive() || !obj->Owner().ActiveSelf()) return;
    Ref<T> ref = obj;
    obj->Owner().SetActive(false);
    pools.PushBack(ref);
    auto it = std::find(listActives.begin(), listActives.end(), ref);
    if (it != listActives.end()) listActives.erase(it);
  }

  void Collect() {
    while (!listActives.empty()) {
      Ref<T> first = listActives.front();
      T* obj = first.Get();
      if (obj && obj->Owner().ActiveSelf()) {
        Despawn(obj);
        continue;
      }
      // Destroyed, or switched off by someone else; the latter is still ours and ready again. Either way it
      // must leave the list here, or this loop would never end.
      listActives.erase(listActives.begin());
      if (obj) pools.PushBack(first);
    }
  }

  void Release() {
    Collect();
    ReadyQueue<Ref<T>> doomed;
    doomed.Swap(pools);
    for (const Ref<T>& ref : doomed)
      if (T* obj = ref.Get()) Engine::Instance().Destroy(&obj->Owner());
  }

  int ReadyCount() const { return static_cast<int>(pools.Size()); }
  int ActiveCount() const { return static_cast<int>(listActives.size()); }

 private:
  T* Clone() {
    T* source = template_.Get();
    if (!source) return nullptr;
    Transform* under = parent ? &parent->transform() : nullptr;
    SceneObject* clone = Engine::Instance().Instantiate(source->Owner(), under);
    return clone ? clone->template GetComponent<T>() : nullptr;
  }

  // The oldest ready clone that still exists, else a new one; listed as active.
  T* Take() {
    T* obj = nullptr;
    while (!obj && !pools.Empty()) {
      obj = pools.Front().Get();
      pools.PopFront();
    }
    if (!obj) obj = Clone();
    if (obj) listActives.push_back(obj);
    return obj;
  }

  ReadyQueue<Ref<T>> pools;         // ready, oldest first
  std::vector<Ref<T>> listActives;  // handed out
  Ref<T> template_;
  Ref<SceneObject> parent;
};

}  // namespace ink
