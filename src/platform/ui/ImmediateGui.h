#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/render/Graphic.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiVerticalAlign.h"

namespace ink {

class ImmediateGuiClient;

// The immediate-mode pass: drawn over everything else (a development overlay such as the frame time), in screen
// pixels of the play area. One object in the app carries it; clients register themselves wherever they live and
// are asked to draw, in the order they registered, while it draws. Without a renderer (headless) nothing asks.
class ImmediateGui : public Graphic {
 public:
  static constexpr int kSortingLayer = 1000;

  struct LabelStyle {
    int fontSize = 16;  // pixels
    Color color = Color::White();
    TextAlign alignment = TextAlign::Left;
    UiVerticalAlign verticalAlignment = UiVerticalAlign::Top;
    bool bold = false;
  };

  ImmediateGui() { sortingLayer = kSortingLayer; }

  static void AddClient(ImmediateGuiClient* client);
  static void RemoveClient(ImmediateGuiClient* client);

  // Only while the pass runs (from OnGui): one line of text aligned in `rect`.
  void Label(const UiRect& rect, std::string_view text, const LabelStyle& style);
  int ScreenWidth() const;
  int ScreenHeight() const;

  void Draw(Renderer& renderer) override;

 private:
  static std::vector<ImmediateGuiClient*> clients_;
  std::vector<ImmediateGuiClient*> calling_;  // a client may register or leave while being asked
  Renderer* renderer_ = nullptr;
};

}  // namespace ink
