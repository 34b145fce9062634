#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/ui/ImmediateGuiClient.h"

namespace ink {

// A development overlay: the smoothed frame time and frame rate at the top left, in the immediate-mode pass.
class FPSDisplay : public Behaviour, public ImmediateGuiClient {
 public:
  float deltaTime = 0.0f;  // seconds, smoothed over about ten frames

  static constexpr float kSmoothing = 0.1f;
  static constexpr Color kTextColor{0.0f, 0.0f, 0.5f, 1.0f};

  FPSDisplay() = default;

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnGui(ImmediateGui& gui) override;

  // "16.7 ms (60 fps)". No frame measured yet reads as 0 fps rather than an endless rate.
  static std::string Text(float deltaTime);
};

}  // namespace ink
