#include "ads/AdmobConsentController.h"

namespace ink {

void AdmobConsentController::ResetConsentInformation() {}

}  // namespace ink
