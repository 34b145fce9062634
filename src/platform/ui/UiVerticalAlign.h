#pragma once

namespace ink {

enum class UiVerticalAlign { Top, Middle, Bottom };

}  // namespace ink
