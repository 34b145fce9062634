#pragma once

namespace ink {

// Where an "Admob" banner view sits: across the top or the bottom of the screen, centred.
enum class AdmobAdPosition { Top, Bottom };

}  // namespace ink
