#pragma once

#include <cstdint>

namespace ink {

// Slot index plus generation: a stale id is detected instead of followed.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued, so a default id resolves to nothing

  constexpr bool IsNull() const { return generation == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

}  // namespace ink
