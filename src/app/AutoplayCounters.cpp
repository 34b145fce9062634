/*
 * Reduces the engine's state to a few counts and tells whether a level still shows the counts
 * first recorded for it. Take walks the scene roots and running routines, putting those of ad
 * views in separate figures; Check then records or compares the sample, with SameGame as the test
 * and Describe for the message. Only the baselines and the check count outlast a call.
 */
#include "app/AutoplayCounters.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "pool/GameUnit.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"

namespace ink {

namespace {

size_t SubtreeSize(const SceneObject& object) {
  size_t size = 1;
  for (const Transform* child : object.transform().Children()) size += SubtreeSize(child->Owner());
  return size;
}

}  // namespace

bool AutoplayCounters::IsAdView(const SceneObject& root) {
  // The names TestAdCanvas is given by the views of both networks, and the consent forms'.
  const std::string& name = root.Name();
  // With position 0, rfind can match only at the start, so these are prefix tests.
  return root.GetComponent<Canvas>() != nullptr && (name.rfind("TestAd ", 0) == 0 || name.rfind("Admob ", 0) == 0);
}

bool AutoplayCounters::SameGame(const Sample& a, const Sample& b) {
  return a.objects == b.objects && a.units == b.units && a.pooled == b.pooled && a.routines == b.routines;
}

AutoplayCounters::Sample AutoplayCounters::Take(Engine& engine) {
  Sample sample;
  for (const SceneObject* root : engine.Graph().Roots())
    if (IsAdView(*root)) sample.adObjects += SubtreeSize(*root);
  // Unsigned: the live count has to include every object counted under the ad roots, or this
  // wraps. With 120 live and 8 under ads, 112 remain.
  sample.objects = engine.Graph().LiveObjectCount() - sample.adObjects;
  std::vector<GameUnit*> units;
  engine.FindObjectsOfType(units, true);
  sample.units = units.size();
  sample.pooled = static_cast<size_t>(SimplePool::LiveUnitCount() + ParticlePool::LiveCloneCount());
  for (const Behaviour* owner : engine.Routines().RunningOwners()) {
    // A routine without an owner counts as the game's.
    Transform* root = owner ? owner->Owner().transform().Root() : nullptr;
    if (root && IsAdView(root->Owner())) ++sample.adRoutines;
    else ++sample.routines;
  }
  return sample;
}

std::string AutoplayCounters::Describe(const Sample& sample) {
  return "objects=" + std::to_string(sample.objects) + " units=" + std::to_string(sample.units) +
         " pooled=" + std::to_string(sample.pooled) + " routines=" + std::to_string(sample.routines) +
         " (ad views: objects=" + std::to_string(sample.adObjects) + " routines=" + std::to_string(sample.adRoutines) +
         ")";
}

std::string AutoplayCounters::Check(int level, const Sample& sample) {
  ++checks_;
  // try_emplace never replaces a baseline, so slow growth such as 100, 101, 102 is measured
  // against 100 each time.
  const auto [baseline, first] = baselines_.try_emplace(level, sample);
  if (first || SameGame(baseline->second, sample)) return "";
  return "level " + std::to_string(level) + ": counters drifted from " + Describe(baseline->second) + " to " +
         Describe(sample);
}

}  // namespace ink
