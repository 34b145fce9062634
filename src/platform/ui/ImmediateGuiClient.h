#pragma once

namespace ink {

class ImmediateGui;

// Something that draws in the immediate-mode pass: it is asked every frame, while the pass draws, and what it
// draws lasts for that frame only. Register with ImmediateGui::AddClient (usually from OnEnable).
class ImmediateGuiClient {
 public:
  virtual ~ImmediateGuiClient() = default;
  virtual void OnGui(ImmediateGui& gui) = 0;
};

}  // namespace ink
