#pragma once

#include "platform/engine/Color.h"

namespace ink {

// A component with a colour that an Animator's tint and alpha tracks may write. Every Graphic is one (most answer
// with their colour); components drawn some other way can opt in by deriving from this as well.
class Tintable {
 public:
  virtual ~Tintable() = default;
  // nullptr when there is nothing to tint.
  virtual Color* TintColor() = 0;
};

}  // namespace ink
