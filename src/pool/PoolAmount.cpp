/*
 * A null parent leaves the root empty; the unit is stored as given.
 */
#include "pool/PoolAmount.h"

namespace ink {

PoolAmount::PoolAmount(Transform* parent, GameUnit* unit, int count, bool tracksActive)
    : root(parent ? &parent->Owner() : nullptr), unitTemplate(unit), amount(count), collect(tracksActive) {}

}  // namespace ink
