#pragma once

#include <cstdint>

namespace ink {

// Names one tween or one sequence for as long as it plays. Serials never repeat, so a handle kept after its tween
// ended (or its record was reused) simply names nothing.
struct TweenHandle {
  uint64_t serial = 0;

  constexpr bool IsNull() const { return serial == 0; }
  constexpr bool operator==(const TweenHandle&) const = default;
};

}  // namespace ink
