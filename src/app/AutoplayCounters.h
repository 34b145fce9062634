#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace ink {

class Engine;
class SceneObject;

// What a long session must not pile up: live scene objects, pooled units and running routines. Sampled at the
// same point of every level's start, a level met again must show the same figures as the first time it was met;
// anything else is something the previous plays left behind.
//
// The test ad views (the simulated ad networks' own canvases, and the routines of their behaviours) are counted
// apart: whether a banner or an MREC is up at that moment follows the ad profile's fill and latency, not the
// game, so they are reported but not held to a level's baseline.
class AutoplayCounters {
 public:
  struct Sample {
    size_t objects = 0;    // live scene objects, templates and persistent ones included
    size_t units = 0;      // live pooled units in the scene, in a pool or handed out
    size_t pooled = 0;     // units and effect clones the pools hold
    size_t routines = 0;   // running routines
    size_t adObjects = 0;  // objects of the test ad views, not in `objects`
    size_t adRoutines = 0; // routines owned inside the test ad views, not in `routines`
  };

  static Sample Take(Engine& engine);
  static std::string Describe(const Sample& sample);
  // Whether the game's own figures (all but the ad views') are equal.
  static bool SameGame(const Sample& a, const Sample& b);
  // A root that the simulated ad networks made for one of their views.
  static bool IsAdView(const SceneObject& root);

  // Empty when the level's figures match its first sample (which the first call records), else one line that
  // names the level and both samples.
  std::string Check(int level, const Sample& sample);
  size_t LevelsSeen() const { return baselines_.size(); }
  size_t Checks() const { return checks_; }

 private:
  std::map<int, Sample> baselines_;
  size_t checks_ = 0;
};

}  // namespace ink
