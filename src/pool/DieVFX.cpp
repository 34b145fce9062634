#include "pool/DieVFX.h"

namespace ink {

DieVFX::~DieVFX() = default;

}  // namespace ink
