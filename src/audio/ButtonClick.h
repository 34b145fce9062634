#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace ink {

// Put on a button's object: each click of that button plays the effect `nameSound`. It binds itself to the
// button's click when it is created (a clone arrives bound through the button's own copy), so do not bind it
// by hand as well.
class ButtonClick : public Behaviour {
 public:
  std::string nameSound;

  ButtonClick() = default;
  ButtonClick(const ButtonClick& other) = default;

  void OnCreate() override;
  void OnStart() override;

  void PlaySFXButtonClick();

 private:
  // Whether the button on this object calls us; copied with a clone, whose button is bound already.
  bool Bind();
  bool bound_ = false;
};

}  // namespace ink
