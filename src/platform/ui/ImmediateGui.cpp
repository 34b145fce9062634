/*
 * Keeps one static client list and lets the clients paint text through the renderer held during a
 * pass. Draw sets renderer_, calls OnGui on the clients, and they call back into Label and the
 * size getters. Outside that window renderer_ is null, so Label draws nothing and both sizes read
 * 0.
 */
#include "platform/ui/ImmediateGui.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ImmediateGuiClient.h"

namespace ink {

std::vector<ImmediateGuiClient*> ImmediateGui::clients_;

void ImmediateGui::AddClient(ImmediateGuiClient* client) {
  // Null and repeated registrations are ignored, so one RemoveClient undoes any number of adds.
  if (client && std::find(clients_.begin(), clients_.end(), client) == clients_.end()) clients_.push_back(client);
}

void ImmediateGui::RemoveClient(ImmediateGuiClient* client) {
  clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
}

int ImmediateGui::ScreenWidth() const { return renderer_ ? renderer_->Width() : 0; }
int ImmediateGui::ScreenHeight() const { return renderer_ ? renderer_->Height() : 0; }

void ImmediateGui::Draw(Renderer& renderer) {
  renderer_ = &renderer;
  calling_.assign(clients_.begin(), clients_.end());
  // A client removed by an earlier one may already be destroyed, so its pointer is looked up in
  // the live list before use; one added meanwhile waits for the next pass.
  for (ImmediateGuiClient* client : calling_)
    if (std::find(clients_.begin(), clients_.end(), client) != clients_.end()) client->OnGui(*this);
  renderer_ = nullptr;
}

void ImmediateGui::Label(const UiRect& rect, std::string_view text, const LabelStyle& style) {
  if (!renderer_ || text.empty() || rect.width <= 0.0f || rect.height <= 0.0f) return;
  const FontWeight weight = style.bold ? FontWeight::Bold : FontWeight::Regular;
  const FontCache::Text t = renderer_->Fonts().Get(text, std::max(style.fontSize, 1), weight);
  if (!t.texture) return;
  float x = rect.x, y = rect.y;
  // In a 100 wide rectangle, 60 wide text shifts by 20 for Center and 40 for Right.
  if (style.alignment == TextAlign::Center) x += (rect.width - static_cast<float>(t.width)) * 0.5f;
  if (style.alignment == TextAlign::Right) x += rect.width - static_cast<float>(t.width);
  if (style.verticalAlignment == UiVerticalAlign::Middle) y += (rect.height - static_cast<float>(t.height)) * 0.5f;
  if (style.verticalAlignment == UiVerticalAlign::Bottom) y += rect.height - static_cast<float>(t.height);

  // Text taller than the rectangle overflows it rather than losing its descenders.
  const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(t.width), static_cast<float>(t.height)};
  const SDL_Color c = Renderer::ToSdl(style.color);
  // Modulation stays on a texture between draws, so it is set before every copy.
  SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t.texture, c.a);
  renderer_->Calls().Copy(t.texture, &t.source, dst);
}

}  // namespace ink
