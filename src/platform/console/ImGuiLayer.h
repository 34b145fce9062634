#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace ink {

class ImGuiClient;
class SceneObject;

// Dear ImGui over the game window, for development tools (the debug console). The window loop owns it: it hands
// every SDL event to HandleEvent first, and the layer draws its frame as the last graphic of the game's frame
// (through an ImGuiPass on a persistent object it makes), just before the picture is shown. Headless runs and
// tests make no layer; clients may register all the same and are simply never asked to draw.
//
// ImGui works in window pixels, over the letterbox bars too, so a console stays readable however small the play
// area is drawn. It writes no settings file: the game keeps no files of its own besides its store.
class ImGuiLayer {
 public:
  // Sorting layer of the pass: above the game's immediate-mode overlay.
  static constexpr int kSortingLayer = 2000;

  ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer, const std::string& fontDir);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // The layer of the running window; null headless.
  static ImGuiLayer* Current() { return current_; }

  static void AddClient(ImGuiClient* client);
  static void RemoveClient(ImGuiClient* client);
  static bool HasClients() { return !clients_.empty(); }

  // True when ImGui takes the event, so the game must not see it as well: a press on one of its windows (or
  // anywhere while it asks a question), the drag and wheel that follow it, typing into one of its fields. A
  // release always reaches the game too, so a press the game saw never stays held.
  bool HandleEvent(const SDL_Event& event);

  // One ImGui frame: every client builds its windows, then they are drawn. Nothing at all without clients.
  void Draw();

 private:
  static ImGuiLayer* current_;
  static std::vector<ImGuiClient*> clients_;

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool started_ = false;
  bool drewLastFrame_ = false;  // the capture flags answer for the frame that was last drawn
  std::string fontFile_;
  bool fontLoaded_ = false;
  struct Area {
    float x, y, width, height;  // window pixels
  };
  // Whether a point falls on what ImGui drew last frame: in play-area pixels (as SDL gives mouse events), or in
  // window pixels (ImGui's own).
  bool CoversPlayPoint(int playX, int playY) const;
  bool CoversWindowPoint(float x, float y) const;
  void RememberAreas();

  std::vector<ImGuiClient*> calling_;  // a client may register or leave while being asked
  // Where ImGui's windows were last drawn. Its own hover flag is a frame old, and a pointer that jumps (a tap on
  // a touch screen) would be judged by where it was before.
  std::vector<Area> areas_;
  bool modalOpen_ = false;
  bool pressOwned_ = false;  // the held press began on ImGui
  Ref<SceneObject> pass_;
};

}  // namespace ink
