#pragma once

namespace ink {

// What a UiImage draws inside its rectangle. Our art is vector shapes drawn in code.
enum class UiShape {
  Rectangle,  // corners rounded by the image's cornerRadius
  Ellipse,
  Star,       // five points, the top one up
  Triangle,   // pointing right, a "play" arrow; rotate the object for other directions
  Check,      // a tick mark
  Cross,      // an X
};

}  // namespace ink
