#pragma once

#include <cstdint>

namespace ink {

// A set of collision layers, one bit per layer index (0..31). Queries take one to say which layers they see.
struct LayerMask {
  uint32_t bits = 0;

  static constexpr LayerMask Nothing() { return {0u}; }
  static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
  // An index outside 0..31 gives the empty mask rather than an undefined shift.
  static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? (1u << layer) : 0u}; }

  constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
  constexpr bool IsEmpty() const { return bits == 0; }
  constexpr LayerMask operator|(LayerMask o) const { return {bits | o.bits}; }
  constexpr LayerMask operator&(LayerMask o) const { return {bits & o.bits}; }
  constexpr LayerMask operator~() const { return {~bits}; }
  constexpr LayerMask& operator|=(LayerMask o) { bits |= o.bits; return *this; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace ink
