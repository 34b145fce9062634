#pragma once

namespace ink {

// How a body moves: static never moves by itself, kinematic moves only by its velocity (no forces, no gravity,
// pushes but is not pushed), dynamic is fully simulated.
enum class BodyType { Static, Kinematic, Dynamic };

}  // namespace ink
