/*
 * Runs Dear ImGui on top of the game's SDL window and renderer, and decides which input events it
 * keeps from the game. Clients register in a static list; Draw calls them inside one ImGui frame,
 * then notes the rectangles of the visible windows. HandleEvent tests presses against those
 * rectangles, so input is judged by what was last drawn. Only one layer runs at a time, and
 * without started_ both Draw and HandleEvent do nothing.
 */
#include "platform/console/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <filesystem>

#include "platform/console/ImGuiClient.h"
#include "platform/console/ImGuiPass.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace ink {

ImGuiLayer* ImGuiLayer::current_ = nullptr;
// Shared by all layers, so a client can register before a layer exists. The pointers are not
// owned: a client must be removed before it is destroyed.
std::vector<ImGuiClient*> ImGuiLayer::clients_;

namespace {
constexpr float kFontPixels = 17.0f;
}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer, const std::string& fontDir)
    : window_(window), renderer_(renderer) {
  if (current_) {
    Log::Error("ImGuiLayer: a layer is running already; this one stays off");
    return;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 6.0f;
  fontFile_ = (std::filesystem::path(fontDir) / "DejaVuSans.ttf").string();
  if (!ImGui_ImplSDL2_InitForSDLRenderer(window_) || !ImGui_ImplSDLRenderer_Init(renderer_)) {
    Log::Error("ImGuiLayer: the SDL backends did not start; the debug tools stay hidden");
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return;
  }
  started_ = true;
  current_ = this;
  if (Engine::Exists()) {
    SceneObject* pass = Engine::Instance().CreateObject("ImGuiPass");
    pass->AddComponent<ImGuiPass>();
    Engine::Instance().DontDestroyOnLoad(pass);
    pass_ = pass;
  }
}

ImGuiLayer::~ImGuiLayer() {
  if (!started_) return;
  // The pass object goes first, while the ImGui context still exists; then the backends are shut
  // down before the context they live in.
  if (SceneObject* pass = pass_.Get()) Engine::Instance().DestroyImmediate(pass);
  current_ = nullptr;
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::AddClient(ImGuiClient* client) {
  // Ignores null and a second registration, so a client is drawn once per frame.
  if (client && std::find(clients_.begin(), clients_.end(), client) == clients_.end()) clients_.push_back(client);
}

void ImGuiLayer::RemoveClient(ImGuiClient* client) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

// Returns true when the game should not get the event. ImGui is fed every event first, whatever
// the answer.
bool ImGuiLayer::HandleEvent(const SDL_Event& event) {
  if (!started_) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!drewLastFrame_) {
    pressOwned_ = false;
    return false;
  }
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also makes mouse events out of touches; judging both would decide the same press
      // twice.
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;  // the finger's own events decide
      pressOwned_ = CoversPlayPoint(event.button.x, event.button.y);
      return pressOwned_;
    case SDL_FINGERDOWN: {
      int w = 0, h = 0;
      SDL_GetWindowSize(window_, &w, &h);
      // Finger positions are fractions, scaled here to the window: 0.5 in a window 800 wide is
      // 400.
      pressOwned_ = CoversWindowPoint(event.tfinger.x * static_cast<float>(w), event.tfinger.y * static_cast<float>(h));
      return pressOwned_;
    }
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
      // A release is passed on even after a press the console took, so nothing in the game stays
      // held down.
      pressOwned_ = false;
      return false;
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
      // A drag belongs to whoever got its press, even when it crosses a window's edge.
      return pressOwned_;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);  // window pixels
      return CoversWindowPoint(static_cast<float>(x), static_cast<float>(y));
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return ImGui::GetIO().WantCaptureKeyboard;
    default:
      return false;
  }
}

bool ImGuiLayer::CoversPlayPoint(int playX, int playY) const {
  int x = 0, y = 0;
  SDL_RenderLogicalToWindow(renderer_, static_cast<float>(playX), static_cast<float>(playY), &x, &y);
  return CoversWindowPoint(static_cast<float>(x), static_cast<float>(y));
}

bool ImGuiLayer::CoversWindowPoint(float x, float y) const {
  // A modal blocks the whole screen, so a press beside it must not reach the game either.
  if (modalOpen_) return true;
  for (const Area& a : areas_)
    if (x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height) return true;
  return false;
}

void ImGuiLayer::RememberAreas() {
  areas_.clear();
  modalOpen_ = false;
  for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
    if (!window->Active || window->Hidden) continue;
    // Tooltips and windows without mouse input let presses through to what lies below them.
    if (window->Flags & (ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_NoMouseInputs)) continue;
    if (window->Flags & ImGuiWindowFlags_Modal) modalOpen_ = true;
    areas_.push_back({window->Pos.x, window->Pos.y, window->Size.x, window->Size.y});
  }
}

void ImGuiLayer::Draw() {
  drewLastFrame_ = started_ && !clients_.empty();
  if (!drewLastFrame_) {
    areas_.clear();
    modalOpen_ = false;
    return;
  }
  // The renderer maps the play area into the window through its logical size; ImGui lays itself out in window
  // pixels and reads the mouse in them, so that mapping is lifted while it draws and put back afterwards.
  int logicalWidth = 0, logicalHeight = 0;
  SDL_RenderGetLogicalSize(renderer_, &logicalWidth, &logicalHeight);
  // A size of 0 by 0 turns the logical mapping off.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);

  if (!fontLoaded_) {
    // Most runs never open the debug tools: the font file's copy (700 KB) is only read for the first frame that
    // draws them, before the backend bakes its atlas.
    fontLoaded_ = true;
    ImGuiIO& io = ImGui::GetIO();
    // The file is checked first because ImGui asserts on a font file it cannot open.
    if (!std::filesystem::exists(fontFile_) || !io.Fonts->AddFontFromFileTTF(fontFile_.c_str(), kFontPixels))
      io.Fonts->AddFontDefault();
  }
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Clients may register or leave while they are being called, so the loop walks a copy. One that
  // left is skipped without being dereferenced; one that joined waits for the next frame.
  calling_.assign(clients_.begin(), clients_.end());
  for (ImGuiClient* client : calling_)
    if (std::find(clients_.begin(), clients_.end(), client) != clients_.end()) client->OnImGui();
  ImGui::Render();
  // Taken after Render, when this frame's windows have their final places.
  RememberAreas();
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());

  // A size of zero means that no mapping was set, so there is nothing to put back.
  if (logicalWidth > 0 && logicalHeight > 0) SDL_RenderSetLogicalSize(renderer_, logicalWidth, logicalHeight);
}

}  // namespace ink
