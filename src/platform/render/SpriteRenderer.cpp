/*
 * Draws a picture as one textured quad in the renderer's batch for its texture. Draw picks the
 * sprite, baked from the art or set by the caller, and takes its corners through the object's
 * transform and then the view. The frame's own view wins over the main camera; with neither,
 * nothing is drawn.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteBaker.h"
#include "platform/render/VectorArt.h"

namespace ink {

// The baked sprite cache is left out, so a clone with art asks the baker on its first draw.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Graphic(other), art(other.art), sprite(other.sprite), color(other.color), flipX(other.flipX),
      flipY(other.flipY) {}

void SpriteRenderer::Draw(Renderer& renderer) {
  const Affine2* view = renderer.FrameView();
  const Camera* camera = view ? nullptr : Camera::Main();
  if ((!view && !camera) || color.a <= 0.0f) return;
  const Sprite* s = &sprite;
  if (art) {
    // A null answer is remembered too, so failed art costs no lookup each frame.
    if (bakedOn_ != renderer.Serial() || bakedArt_ != art.get()) {
      baked_ = renderer.Sprites().Get(*art);
      bakedArt_ = art.get();
      bakedOn_ = renderer.Serial();
    }
    s = baked_;
  }
  if (!s || !s->Valid()) return;
  const Affine2 toScreen = (view ? *view : camera->WorldToScreenMatrix()) * transform().LocalToWorld();
  const Vec2 size = s->WorldSize();
  // Pivot (0.5, 0.5) and size 2 by 1 give corners from (-1, -0.5) to (1, 0.5).
  const float x0 = -s->pivot.x * size.x, y0 = -s->pivot.y * size.y;
  const Vec2 corners[4] = {toScreen.Apply({x0, y0}), toScreen.Apply({x0 + size.x, y0}),
                           toScreen.Apply({x0 + size.x, y0 + size.y}), toScreen.Apply({x0, y0 + size.y})};
  float u0 = float(s->rect.x) / float(s->textureWidth), u1 = float(s->rect.x + s->rect.w) / float(s->textureWidth);
  // Texture rows run downwards: the bottom of the picture is the region's last row.
  float vBottom = float(s->rect.y + s->rect.h) / float(s->textureHeight), vTop = float(s->rect.y) / float(s->textureHeight);
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vBottom, vTop);
  const Vec2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  renderer.Batch(s->texture).TexturedQuad(corners, uvs, Renderer::ToSdl(color));
}

}  // namespace ink
