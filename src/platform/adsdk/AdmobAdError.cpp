/*
 * Renders an error's numeric code and message as one line.
 */
#include "platform/adsdk/AdmobAdError.h"

namespace ink {

std::string AdmobAdError::ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }

}  // namespace ink
