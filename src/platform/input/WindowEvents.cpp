/*
 * Translates SDL events into pointer pushes and callbacks. Mouse and finger events both end up in
 * the same PointerInput queue, in play-area pixels, and take effect when that object begins its
 * next frame. Quit, back and background changes go straight to their callbacks, each of which may
 * be left empty.
 */
#include "platform/input/WindowEvents.h"

namespace ink {

WindowEvents::WindowEvents(PointerInput& pointer, SDL_Window* window, SDL_Renderer* renderer)
    : pointer_(pointer), window_(window), renderer_(renderer) {}

// Scales the normalised position to window pixels, then lets SDL undo the renderer's scaling and
// letterbox. With a window 1000 wide, nx = 0.25 becomes window x 250 before the mapping.
Vec2 WindowEvents::FingerToPlayArea(float nx, float ny) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  float x = 0, y = 0;
  SDL_RenderWindowToLogical(renderer_, static_cast<int>(nx * w), static_cast<int>(ny * h), &x, &y);
  return {x, y};
}

void WindowEvents::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (onQuit) onQuit();
      break;
    case SDL_KEYDOWN:
      // Holding the key sends repeats; only the first press counts as back.
      if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat && onBack) onBack();
      break;
    case SDL_WINDOWEVENT:
      // Minimising and the app events below report to the same callback, and nothing here filters
      // duplicates, so it may hear the same value twice in a row.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && onBackground) onBackground(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED && onBackground) onBackground(false);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (onBackground) onBackground(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (onBackground) onBackground(false);
      break;
    // Mouse positions already arrive in play-area pixels, thanks to the renderer's logical size. Touches also
    // synthesise mouse events; those are skipped so that a finger counts once.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        pointer_.PushDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        pointer_.PushUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        pointer_.PushMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    // Fingers report normalised window coordinates, letterbox included; the first finger down is the primary one.
    case SDL_FINGERDOWN:
      // Later fingers are ignored while the primary one is down. They do not take over when it
      // lifts: the next primary is a finger that goes down afterwards.
      if (!fingerDown_) {
        fingerDown_ = true;
        primaryFinger_ = e.tfinger.fingerId;
        pointer_.PushDown(FingerToPlayArea(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == primaryFinger_)
        pointer_.PushMove(FingerToPlayArea(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (fingerDown_ && e.tfinger.fingerId == primaryFinger_) {
        fingerDown_ = false;
        pointer_.PushUp(FingerToPlayArea(e.tfinger.x, e.tfinger.y));
      }
      break;
    default: break;
  }
}

}  // namespace ink
