#pragma once

#include "pool/GameUnit.h"

namespace ink {

// A death effect. Its template carries the effect itself, which plays when the unit is activated. Once every
// particle system of the effect has finished, the unit goes back to its pool: a level's few preloaded effects
// then serve every death, instead of each death after the first few cloning a new one in play.
class DieVFX : public GameUnit {
 public:
  DieVFX() = default;
  DieVFX(const DieVFX& other) = default;
  ~DieVFX() override;

  void OnUpdate() override;
};

}  // namespace ink
