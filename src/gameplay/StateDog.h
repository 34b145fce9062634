/*
 * Gives the four dog states fixed numbers, 0 to 3.
 */
#pragma once

namespace ink {

enum class StateDog { Idle = 0, Anxious = 1, Hit = 2, Win = 3 };

}  // namespace ink
