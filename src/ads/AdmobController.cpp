#include "ads/AdmobController.h"

namespace ink {

void AdmobController::ShowPrivacyOptionsForm() {}

}  // namespace ink
