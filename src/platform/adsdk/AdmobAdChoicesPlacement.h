#pragma once

namespace ink {

// The corner of a native ad that carries the ad-choices mark.
enum class AdmobAdChoicesPlacement { TopLeftCorner, TopRightCorner, BottomRightCorner, BottomLeftCorner };

}  // namespace ink
