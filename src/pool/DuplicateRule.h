#pragma once

namespace ink {

// How a later copy of a long-lived manager leaves once it finds the instance taken. The copy's object may sit in
// another object's tree, and marking it to survive scene loads persists that whole tree, so whether the copy is
// marked before it goes matters as much as when it goes.
enum class DuplicateRule {
  MarkThenDestroyAtOnce,  // marked like the first one, then destroyed inside its creation hook
  DestroyAtEndOfFrame,    // never marked; the rest of its creation hook still runs, the object goes when the frame ends
};

}  // namespace ink
