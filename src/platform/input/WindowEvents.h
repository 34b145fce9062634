#pragma once

#include <SDL.h>

#include <functional>

#include "platform/input/PointerInput.h"

namespace ink {

// Turns window events into what the game understands: the primary pointer (mouse or first finger), back,
// quit, and the app going to the background and coming back.
class WindowEvents {
 public:
  WindowEvents(PointerInput& pointer, SDL_Window* window, SDL_Renderer* renderer);

  std::function<void()> onQuit;
  std::function<void()> onBack;                 // Escape, or a phone's back button
  std::function<void(bool background)> onBackground;

  void Handle(const SDL_Event& event);

 private:
  Vec2 FingerToPlayArea(float nx, float ny) const;

  PointerInput& pointer_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_FingerID primaryFinger_ = -1;
  bool fingerDown_ = false;
};

}  // namespace ink
