#include "platform/console/ImGuiPass.h"

#include "platform/console/ImGuiLayer.h"

namespace ink {

ImGuiPass::ImGuiPass() { sortingLayer = ImGuiLayer::kSortingLayer; }

void ImGuiPass::Draw(Renderer& renderer) {
  (void)renderer;  // ImGui draws through SDL itself; the render system has sent the gathered batch already
  if (ImGuiLayer* layer = ImGuiLayer::Current()) layer->Draw();
}

}  // namespace ink
