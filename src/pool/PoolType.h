#pragma once

namespace ink {

// The kind of a pooled unit; each kind has one pool.
enum class PoolType {
  None = 0,
  Bee = 1,
  DogDieVFX = 2,
  BeeDieVFX = 3,
};

}  // namespace ink
