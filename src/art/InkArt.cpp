/*
 * Builds the colour gradient for ink lines: four close dark blues at uneven stops, with alpha 1
 * throughout.
 */
#include "art/InkArt.h"

namespace ink {

Gradient InkArt::LineGradient() {
  return Gradient({{0.0f, Color{0.11f, 0.12f, 0.30f, 1}},
                   {0.35f, Color{0.17f, 0.15f, 0.42f, 1}},
                   {0.7f, Color{0.10f, 0.14f, 0.34f, 1}},
                   {1.0f, Color{0.15f, 0.12f, 0.38f, 1}}},
                  {{0.0f, 1.0f}});
}

}  // namespace ink
