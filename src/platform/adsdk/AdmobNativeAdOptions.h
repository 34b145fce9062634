#pragma once

#include "platform/adsdk/AdmobAdChoicesPlacement.h"

namespace ink {

// Options of a native ad load; every option left alone keeps the SDK's default.
struct AdmobNativeAdOptions {
  AdmobAdChoicesPlacement adChoicesPlacement = AdmobAdChoicesPlacement::TopRightCorner;
  bool videoStartMuted = true;
};

}  // namespace ink
