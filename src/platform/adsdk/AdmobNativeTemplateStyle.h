#pragma once

#include <string>

#include "platform/adsdk/AdmobNativeTemplateTextStyle.h"
#include "platform/engine/Color.h"

namespace ink {

// How the SDK draws a native overlay ad: the template ("small": one row; "medium": a picture above the row) and
// the colours and sizes of its texts. Primary is the headline, secondary the advertiser, tertiary the rating
// line, and call to action the button.
struct AdmobNativeTemplateStyle {
  static constexpr const char* kSmall = "small";
  static constexpr const char* kMedium = "medium";

  std::string templateId = kSmall;
  Color mainBackgroundColor = Color::White();
  AdmobNativeTemplateTextStyle primaryText;
  AdmobNativeTemplateTextStyle secondaryText;
  AdmobNativeTemplateTextStyle tertiaryText;
  AdmobNativeTemplateTextStyle callToActionText;
};

}  // namespace ink
