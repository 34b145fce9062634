#include "platform/render/Window.h"

#include "platform/engine/Log.h"

namespace ink {

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::Open(const std::string& title, int logicalWidth, int logicalHeight) {
  // Start at three quarters of the play area so that it fits on a laptop screen.
  const int width = logicalWidth * 3 / 4, height = logicalHeight * 3 / 4;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, logicalWidth / 4, logicalHeight / 4);
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Error(std::string("Window: cannot make a renderer: ") + SDL_GetError());
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The logical size letterboxes the 9:16 area at any window size and maps mouse positions into it.
  SDL_RenderSetLogicalSize(renderer_, logicalWidth, logicalHeight);
  return true;
}

bool Window::IsMinimised() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

}  // namespace ink
