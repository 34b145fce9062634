#pragma once

namespace ink {

// Whether the game must offer a way back to the privacy options form.
enum class AdmobPrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

}  // namespace ink
