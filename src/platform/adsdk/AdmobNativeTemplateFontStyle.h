#pragma once

namespace ink {

// How a text of a native template is set.
enum class AdmobNativeTemplateFontStyle { Normal, Bold, Italic, Monospace };

}  // namespace ink
