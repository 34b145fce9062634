#pragma once

namespace ink {

// Names a particle effect registered with ParticlePool::Shortcut, so callers need not hold its template.
enum class ParticleType {
  Die = 0,
};

}  // namespace ink
