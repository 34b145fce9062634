#pragma once

#include "platform/adsdk/AdmobNativeTemplateFontStyle.h"
#include "platform/engine/Color.h"

namespace ink {

// One text of a native template: its colours and its size in dp.
struct AdmobNativeTemplateTextStyle {
  Color backgroundColor = Color::White();
  Color textColor = Color::Black();
  float fontSize = 10.0f;
  AdmobNativeTemplateFontStyle style = AdmobNativeTemplateFontStyle::Normal;
};

}  // namespace ink
