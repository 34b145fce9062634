#pragma once

namespace ink {

class SceneObject;

// The death effects of the pooled DieVFX units: a one-shot burst that plays each time the unit is switched on.
// The dog's is a soft grey-white puff with a few stars; the bee's a small splash of droplets. The main particle
// system sits on `vfx` itself; the dog's stars are a second one on a child.
class PuffArt {
 public:
  static void Build(SceneObject& vfx, bool isDog);
};

}  // namespace ink
