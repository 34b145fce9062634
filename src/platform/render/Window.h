#pragma once

#include <SDL.h>

#include <string>

namespace ink {

// The desktop window standing in for the phone's screen: portrait, resizable, with the play area of
// `logicalWidth` x `logicalHeight` scaled to fit and letterboxed.
class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with a log line when no window can be made (no display).
  bool Open(const std::string& title, int logicalWidth, int logicalHeight);
  SDL_Window* Sdl() const { return window_; }
  SDL_Renderer* SdlRenderer() const { return renderer_; }
  bool IsMinimised() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace ink
