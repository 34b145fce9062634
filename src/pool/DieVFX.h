#pragma once

#include "pool/GameUnit.h"

namespace ink {

// A death effect. Its template carries the effect itself, which plays when the unit is activated.
class DieVFX : public GameUnit {
 public:
  DieVFX() = default;
  DieVFX(const DieVFX& other) = default;
  ~DieVFX() override;
};

}  // namespace ink
