/*
 * Draws a button with the log's line counts by level, which switches the console window's object
 * on or off when pressed. It takes part in ImGui frames from OnEnable to OnDisable. Without a ring
 * the counts stay at zero.
 */
#include "platform/console/DebugLogPopup.h"

#include <imgui.h>

#include <array>
#include <cstdio>

#include "platform/console/ImGuiLayer.h"
#include "platform/engine/LogRing.h"
#include "platform/engine/SceneObject.h"

namespace ink {

void DebugLogPopup::OnEnable() { ImGuiLayer::AddClient(this); }

void DebugLogPopup::OnDisable() { ImGuiLayer::RemoveClient(this); }

void DebugLogPopup::VisitRefs(RefVisitor& refs) { refs(window); }

void DebugLogPopup::OnImGui() {
  std::array<size_t, 3> counts{0, 0, 0};
  const size_t size = ring ? ring->Size() : 0;
  for (size_t i = 0; i < size; ++i) ++counts[static_cast<size_t>(ring->At(i).level)];

  const ImGuiViewport* screen = ImGui::GetMainViewport();
  // The pivot {1, 1} places the bubble's bottom right corner 8 pixels in from the screen's; after
  // the first use it stays where it was dragged.
  ImGui::SetNextWindowPos({screen->Pos.x + screen->Size.x - 8.0f, screen->Pos.y + screen->Size.y - 8.0f},
                          ImGuiCond_FirstUseEver, {1.0f, 1.0f});
  ImGui::SetNextWindowBgAlpha(0.75f);
  constexpr ImGuiWindowFlags kBubble = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
  if (ImGui::Begin("Log", nullptr, kBubble)) {
    char label[64];
    // ImGui takes the button's identity from "###toggle" alone, so a count that changes between
    // press and release does not lose the click.
    std::snprintf(label, sizeof label, "Log  %zu / %zu / %zu###toggle", counts[0], counts[1], counts[2]);
    if (ImGui::Button(label))
      if (SceneObject* w = window.Get()) w->SetActive(!w->ActiveSelf());
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Show or hide the console");
  }
  ImGui::End();
}

}  // namespace ink
