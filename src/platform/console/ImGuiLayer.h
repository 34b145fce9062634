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

  // True when ImGui takes the event (the pointer over one of its windows, typing into a field), so the game must
  // not see it as well. A mouse release always reaches the game, so a press it saw never stays held.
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
  std::vector<ImGuiClient*> calling_;  // a client may register or leave while being asked
  Ref<SceneObject> pass_;
};

}  // namespace ink
