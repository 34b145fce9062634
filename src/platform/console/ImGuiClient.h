#pragma once

namespace ink {

// Something that builds Dear ImGui windows: asked once per drawn frame, between the ImGui layer's new frame and
// its render, and only in a window (headless runs have no ImGui frame). Register with ImGuiLayer::AddClient.
class ImGuiClient {
 public:
  virtual ~ImGuiClient() = default;
  virtual void OnImGui() = 0;
};

}  // namespace ink
